// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/DesignerWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/text/DesignReport.h"
#include "coil/text/PlotReport.h"
#include "coil/text/SearchReport.h"
#include "forms/AppShell.h"
#include "forms/SavedFile.h"
#include "forms/designer/CoilCard.h"
#include "forms/designer/DesignPdf.h"
#include "forms/designer/InputsPane.h"
#include "forms/designer/PlotPane.h"
#include "forms/designer/ResultsTable.h"

namespace forms {
namespace {

// Return on a drop-down whose list is closed does what Return in a field
// does.
class ReturnOnDropDown : public QObject {
public:
    ReturnOnDropDown(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            auto* box = qobject_cast<QComboBox*>(watched);
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box != nullptr && !box->view()->isVisible()) {
                run_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> run_;
};

}  // namespace

// One press of Search: what was asked, the progress its thread reports,
// and what it found or why it found nothing.
struct DesignerWindow::Run {
    DesignRequest request;
    double woundSteps = coil::search::kWoundSearchSteps;
    std::atomic<std::int64_t> pairsDone{0};
    std::atomic<bool> stop{false};
    QElapsedTimer clock;
    coil::SearchRun found;
    std::string error;
    QStringList asked;  // the fields as they were read, for the printout
};

namespace {

// Thrown from the progress callback when Stop was pressed.
struct Stopped {};

// Each wire's search and then its coil to wind, on the search's thread.
void SearchAll(DesignerWindow::Run& run) {
    const auto pairsDone = [&run](std::int64_t pairs) {
        run.pairsDone += pairs;
        if (run.stop) {
            throw Stopped{};
        }
    };
    const DesignRequest& request = run.request;
    run.found.frequencies = request.frequencies;
    // The searches by whole turns share one budget, however many wires.
    double woundStepsLeft = run.woundSteps;
    for (const coil::SearchRecord& wire : request.wires) {
        coil::SearchWire(run.found, wire.in, wire.wire, request.style, request.goal, pairsDone, woundStepsLeft,
                         request.separator);
    }
}

// The designer's own settings; the main window keeps nothing.
constexpr char kOrganisation[] = "Helvane";
constexpr char kSettings[] = "Coil designer";

}  // namespace

DesignerWindow::DesignerWindow(AppShell& app, QWidget* parent)
    : QMainWindow(parent, Qt::Window), app_(app), woundSteps_(coil::search::kWoundSearchSteps) {
    setObjectName(QStringLiteral("frmDesigner"));
    setWindowTitle(QStringLiteral("Coil designer"));
    inputs_ = new InputsPane;
    table_ = new ResultsTable;
    card_ = new CoilCard;
    plot_ = new PlotPane;
    plot_->setObjectName(QStringLiteral("DesignerPlot"));

    auto* cardScroll = new QScrollArea;
    cardScroll_ = cardScroll;
    cardScroll->setWidget(card_);
    cardScroll->setWidgetResizable(true);
    cardScroll->setFrameShape(QFrame::NoFrame);
    cardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the card wraps instead
    results_ = new QSplitter(Qt::Vertical);
    results_->addWidget(table_);
    results_->addWidget(plot_);
    results_->setStretchFactor(1, 2);
    columns_ = new QSplitter(Qt::Horizontal);
    columns_->addWidget(results_);
    columns_->addWidget(cardScroll);
    columns_->setStretchFactor(0, 3);
    columns_->setStretchFactor(1, 2);
    columns_->setSizes({600, 400});
    rows_ = new QSplitter(Qt::Vertical);
    rows_->addWidget(inputs_);
    rows_->addWidget(columns_);
    rows_->setStretchFactor(1, 1);
    rows_->setChildrenCollapsible(false);
    // On a screen too small for the panes, they reflow (Reflow) and scroll
    // up and down rather than being cut off; Search stays in view below.
    scroller_ = new QScrollArea;
    scroller_->setObjectName(QStringLiteral("DesignerScroller"));
    scroller_->setWidget(rows_);
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->installEventFilter(this);  // Reflow as it resizes
    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(scroller_, 1);
    centralLayout->addWidget(inputs_->ActionBar());
    setCentralWidget(central);
    // Tab in reading order: the inputs, Search (or Stop), the table, the
    // card's trim, and round again.
    QWidget::setTabOrder(inputs_->LastField(), inputs_->SearchButton());
    QWidget::setTabOrder(inputs_->SearchButton(), inputs_->StopButton());
    QWidget::setTabOrder(inputs_->StopButton(), table_);
    QWidget::setTabOrder(table_, card_->MeasuredField());
    QWidget::setTabOrder(card_->MeasuredField(), card_->TrimButton());

    // Search and Return run the search, Stop and Escape end it; Return in
    // the measured field trims instead.
    const auto dispatch = [this](auto handler) { return [this, handler] { app_.Dispatch(handler); }; };
    connect(inputs_->SearchButton(), &QPushButton::clicked, this, dispatch([this] { Search(); }));
    connect(inputs_->StopButton(), &QPushButton::clicked, this, &DesignerWindow::Stop);
    for (QLineEdit* field : inputs_->findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::returnPressed, this, dispatch([this] { Search(); }));
    }
    auto* returnOnDropDown = new ReturnOnDropDown(this, dispatch([this] { Search(); }));
    for (QComboBox* box : inputs_->findChildren<QComboBox*>()) {
        box->installEventFilter(returnOnDropDown);
    }
    connect(card_->TrimButton(), &QPushButton::clicked, this, dispatch([this] { card_->Trim(separator_); }));
    for (QLineEdit* field : card_->findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::returnPressed, this, dispatch([this] { card_->Trim(separator_); }));
    }
    auto* stop = new QAction(QStringLiteral("Stop the search"), this);
    stop->setObjectName(QStringLiteral("actDesignerStop"));
    stop->setShortcut(Qt::Key_Escape);
    addAction(stop);
    connect(stop, &QAction::triggered, this, &DesignerWindow::Stop);
    connect(table_, &ResultsTable::RowPicked, this, [this](int index) { app_.Dispatch([&] { ShowRow(index); }); });

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    actSaveCsv_ = file->addAction(QStringLiteral("Save as &CSV..."), this, dispatch([this] { SaveAs(FileFormat::kCsv); }));
    actSaveCsv_->setObjectName(QStringLiteral("actDesignerSaveCsv"));
    actSaveCsv_->setShortcut(QKeySequence::Save);
    actSaveJson_ =
        file->addAction(QStringLiteral("Save as &JSON..."), this, dispatch([this] { SaveAs(FileFormat::kJson); }));
    actSaveJson_->setObjectName(QStringLiteral("actDesignerSaveJson"));
    actSavePdf_ =
        file->addAction(QStringLiteral("&Print to PDF..."), this, dispatch([this] { SaveAs(FileFormat::kPdf); }));
    actSavePdf_->setObjectName(QStringLiteral("actDesignerSavePdf"));
    actSavePdf_->setShortcut(QKeySequence::Print);
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("C&lose"), this, &QWidget::close);
    close->setShortcut(QKeySequence::Close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    actCopy_ = edit->addAction(QStringLiteral("&Copy card"), this, dispatch([this] { CopyCard(); }));
    actCopy_->setObjectName(QStringLiteral("actDesignerCopy"));
    actCopy_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    for (QAction* action : {actSaveCsv_, actSaveJson_, actSavePdf_, actCopy_}) {
        action->setEnabled(false);  // until a search has ended
    }

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (run_) {
            inputs_->ShowProgress(static_cast<double>(run_->pairsDone.load()), run_->request.totalPairs,
                                  static_cast<double>(run_->clock.elapsed()) / 1000);
        }
    });
    RestoreSettings();
}

DesignerWindow::~DesignerWindow() {
    // A search still running ends at its next report, before the window does.
    if (run_) {
        run_->stop = true;
    }
    for (QThread* worker : findChildren<QThread*>()) {
        worker->wait();
    }
}

void DesignerWindow::Open(char32_t separator) {
    separator_ = separator;
    if (!isVisible()) {
        FitScreen();
    }
    show();
    raise();
    activateWindow();
}

void DesignerWindow::OpenWithSearch(const coil::CoilSearchInput& in, const QString& wire, char32_t separator) {
    inputs_->TakeSearch(in, wire, separator);
    Open(separator);
}

void DesignerWindow::Search() {
    if (Searching()) {
        return;
    }
    auto run = std::make_shared<Run>();
    run->request = inputs_->Read(separator_);
    run->asked = inputs_->Asked();
    run->woundSteps = woundSteps_;
    QThread* worker = QThread::create([run] {
        try {
            SearchAll(*run);
        } catch (const Stopped&) {
            run->found = {};
        } catch (const std::exception& error) {
            run->error = error.what();
        } catch (...) {
            run->error = "Unknown error";
        }
    });
    worker->setParent(this);
    connect(worker, &QThread::finished, this, [this, worker, run] {
        worker->deleteLater();
        if (run != run_) {
            return;  // stopped: the last result stays
        }
        run_.reset();
        progressTimer_->stop();
        inputs_->SetBusy(false);
        if (!run->error.empty()) {
            inputs_->ShowStatus(QString());
            app_.Dispatch([&run] { throw coil::Error(run->error); });
            return;
        }
        inputs_->ShowProgress(run->request.totalPairs, run->request.totalPairs,
                              static_cast<double>(run->clock.elapsed()) / 1000);
        askedShown_ = run->asked;
        ShowRun(std::move(run->found));
        Q_EMIT Finished();
    });
    run_ = run;
    run->clock.start();
    inputs_->SetBusy(true);
    progressTimer_->start();
    worker->start();
}

void DesignerWindow::Stop() {
    if (!run_) {
        return;
    }
    run_->stop = true;
    run_.reset();
    progressTimer_->stop();
    inputs_->SetBusy(false);
    inputs_->ShowStatus(QStringLiteral("Stopped"));
}

// Side by side where the window is wide enough, one pane under the other
// where it is not: never a scroll bar across.
void DesignerWindow::Reflow() {
    // The width with room for the scroll bar up and down, whether it shows
    // or not: the choice does not change as the bar comes and goes.
    const int width = scroller_->width() - scroller_->verticalScrollBar()->sizeHint().width();
    const bool stackInputs = width < inputs_->SideBySideWidth();
    if (stackInputs != inputs_->Stacked()) {
        inputs_->SetStacked(stackInputs);
    }
    const Qt::Orientation results = width < kSideBySideResults ? Qt::Vertical : Qt::Horizontal;
    if (columns_->orientation() != results) {
        columns_->setOrientation(results);
        // Under the plot, the card keeps room for its first groups.
        cardScroll_->setMinimumHeight(results == Qt::Vertical ? 20 * fontMetrics().height() : 0);
    }
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroller_ && event->type() == QEvent::Resize) {
        Reflow();
    }
    return QMainWindow::eventFilter(watched, event);
}

void DesignerWindow::ShowRun(coil::SearchRun run) {
    shown_ = std::move(run);
    table_->SetTable(coil::MakeDesignTable(shown_, separator_));
    const coil::SearchRecord* row = coil::ChosenRow(shown_.rows);
    picked_ = row != nullptr ? static_cast<int>(row - shown_.rows.data()) : -1;
    card_->SetCard(coil::DesignCard(shown_, separator_), row);
    cardScroll_->verticalScrollBar()->setValue(0);
    for (QAction* action : {actSaveCsv_, actSaveJson_, actSavePdf_, actCopy_}) {
        action->setEnabled(true);
    }
    PlotRow(picked_);
    // The answer in view: the results at the top where they were below it.
    const int results = columns_->mapTo(rows_, QPoint(0, 0)).y();
    if (scroller_->verticalScrollBar()->value() + scroller_->viewport()->height() < results + 80) {
        scroller_->verticalScrollBar()->setValue(results);
    }
}

// A row picked in the table: its coil on the card and the plot.
void DesignerWindow::ShowRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.rows.size()) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    picked_ = index;
    card_->SetCard(coil::DesignCard(shown_, separator_, i), &shown_.rows[i]);
    cardScroll_->verticalScrollBar()->setValue(0);
    PlotRow(index);
}

// The coil to wind of the row against frequency, swept on a thread: a
// large winding takes a while.
void DesignerWindow::PlotRow(int index) {
    const int generation = ++plotGeneration_;
    if (index < 0 || !shown_.rows[static_cast<std::size_t>(index)].wound) {
        plot_->SetReport({});
        Q_EMIT PlotDrawn();
        return;
    }
    const coil::SearchRecord row = shown_.rows[static_cast<std::size_t>(index)];
    const std::vector<double> frequencies = shown_.frequencies;
    const double weighAt = coil::WeighedAt(shown_);
    const char32_t separator = separator_;
    auto outcome = std::make_shared<std::optional<coil::PlotReport>>();
    QThread* worker = QThread::create([row, frequencies, weighAt, separator, outcome] {
        try {
            const coil::WoundOptimum& w = *row.wound;
            *outcome = coil::DescribePlot(coil::ReportSweep(static_cast<double>(w.N), w.D0,
                                                            coil::WoundWire{row.in.d, row.in.p}, w.a, w.style,
                                                            w.temperature),
                                          frequencies, separator, weighAt);
        } catch (...) {
            // No plot: the card and the table stand without it.
        }
    });
    worker->setParent(this);
    connect(worker, &QThread::finished, this, [this, worker, outcome, generation] {
        worker->deleteLater();
        if (generation != plotGeneration_) {
            return;
        }
        plot_->SetDecimalSeparator(separator_);
        plot_->SetReport(outcome->value_or(coil::PlotReport{}));
        Q_EMIT PlotDrawn();
    });
    worker->start();
}

void DesignerWindow::SaveAs(FileFormat format) {
    const SavedFormat saved = format == FileFormat::kCsv    ? SavedFormat::kCsv
                              : format == FileFormat::kJson ? SavedFormat::kJson
                                                            : SavedFormat::kPdf;
    const QString path = AskSavePath(this, saved, QStringLiteral("the coil"), QStringLiteral("helvane-coil"));
    if (!path.isEmpty()) {
        SaveTo(path, format);
    }
}

void DesignerWindow::SaveTo(const QString& path, FileFormat format) const {
    SaveWhole(path, [&](QIODevice& file) {
        if (format == FileFormat::kPdf) {
            DesignPrintout printout;
            printout.title = windowTitle();
            printout.asked = askedShown_;
            printout.table = coil::MakeDesignTable(shown_, separator_);
            printout.picked = picked_;
            printout.card = card_->Card();
            printout.plot = plot_->Report();
            printout.separator = separator_;
            return WriteDesignPdf(file, printout);
        }
        return WriteText(file, format == FileFormat::kCsv ? coil::SearchCsv(shown_) : coil::SearchJson(shown_));
    });
}

void DesignerWindow::CopyCard() const {
    QGuiApplication::clipboard()->setText(QString::fromStdString(coil::CardText(card_->Card())));
}

// Inside the screen at any scale: the size it had, or its preferred one,
// no larger than the screen's free area, and placed within it.
void DesignerWindow::FitScreen() {
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect free = screen->availableGeometry();
    QSize size = restored_ ? this->size() : sizeHint().expandedTo(QSize(1000, 680));
    size = size.boundedTo(free.size() - QSize(16, 48));  // room for the frame and title
    resize(size);
    QRect placed = frameGeometry();
    if (!restored_ || !free.contains(placed)) {
        placed.moveCenter(free.center());
        placed.moveTopLeft(QPoint(std::max(free.left(), placed.left()), std::max(free.top(), placed.top())));
        move(placed.topLeft());
    }
    restored_ = true;  // reopened, it keeps the size and place the user gave it
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    Stop();
    SaveSettings();
    QMainWindow::closeEvent(event);
}

void DesignerWindow::SaveSettings() const {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kSettings));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("rows"), rows_->saveState());
    settings.setValue(QStringLiteral("columns"), columns_->saveState());
    settings.setValue(QStringLiteral("results"), results_->saveState());
    settings.beginGroup(QStringLiteral("fields"));
    inputs_->Save(settings);
    settings.endGroup();
}

void DesignerWindow::RestoreSettings() {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kSettings));
    restored_ = restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    rows_->restoreState(settings.value(QStringLiteral("rows")).toByteArray());
    columns_->restoreState(settings.value(QStringLiteral("columns")).toByteArray());
    results_->restoreState(settings.value(QStringLiteral("results")).toByteArray());
    settings.beginGroup(QStringLiteral("fields"));
    inputs_->Restore(settings);
    settings.endGroup();
}

}  // namespace forms
