// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frmMainU.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/text/CoilReport.h"
#include "coil/text/InputCheck.h"
#include "coil/text/SearchRecord.h"
#include "coil/text/SearchReport.h"
#include "coil/text/WoundReport.h"
#include "forms/AppShell.h"
#include "forms/Contrast.h"
#include "forms/EventPacer.h"
#include "forms/SvgPicture.h"
#include "forms/ResultsPdf.h"
#include "forms/SavedFile.h"
#include "forms/designer/DesignerWindow.h"
#include "forms/WindowFont.h"
#include "forms/frmAboutU.h"
#include "ui_frmMainU.h"

namespace forms {
namespace {

constexpr int kClientWidth = 713;
constexpr int kClientHeight = 397;
constexpr int kStatusBarHeight = 19;
constexpr int kResultFontPixels = 32;   // the inductance page's result labels

// The first character of the locale's decimal separator, "." without one.
char32_t LocaleDecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    if (separator.isEmpty()) {
        return U'.';
    }
    const QList<uint> codePoints = separator.toUcs4();
    return codePoints.isEmpty() ? U'.' : static_cast<char32_t>(codePoints.front());
}

// Thrown from the search's progress callback to end the search; caught
// where the search was called.
struct SearchStopped {};

// A background of the window's choosing, and the text on it in a colour
// that reads well there.
void SetColours(QWidget* widget, const QColor& background, const QColor& preferredText) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, TextColorOn(background, preferredText));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

template <class Sender, class Signal>
void TfrmMain::Bind(Sender* sender, Signal signal, void (TfrmMain::*handler)()) {
    connect(sender, signal, this, [this, handler] { app_.Dispatch([this, handler] { (this->*handler)(); }); });
}

TfrmMain::TfrmMain(AppShell& app, QWidget* parent)
    : QMainWindow(parent), app_(app), ui(std::make_unique<Ui::TfrmMain>()) {
    ui->setupUi(this);

    setFont(WindowFont());
    ui->lbIC_L->setFont(WindowFont(kResultFontPixels));
    ui->lbIC_O->setFont(WindowFont(kResultFontPixels));

    // Labels size themselves to their text, except the fixed-size ones.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != ui->lbIC_L && label != ui->lbIC_O && label != ui->lblCalculating && label != ui->Image1) {
            label->adjustSize();
        }
    }

    NameFieldsAfterTheirLabels();

    ApplyColours();
    ui->Image1->setPixmap(SvgPicture(QStringLiteral(":/helvane/coil-diagram.svg"), devicePixelRatioF()));
    ui->Image1->setFocusPolicy(Qt::NoFocus);

    ui->StatusBar1->setFixedHeight(kStatusBarHeight);
    ui->centralwidget->setMinimumSize(kClientWidth, kClientHeight - kStatusBarHeight);
    FixClientSize(true);

    // The page actions have no menu item: they act through the window.
    addAction(ui->actInductance);
    addAction(ui->actOptimalSolenoid);
    addAction(ui->actExit);
    Bind(ui->actExit, &QAction::triggered, &TfrmMain::actExitExecute);
    Bind(ui->actInductance, &QAction::triggered, &TfrmMain::actInductanceExecute);
    Bind(ui->actOptimalSolenoid, &QAction::triggered, &TfrmMain::actOptimalSolenoidExecute);
    Bind(ui->About1, &QAction::triggered, &TfrmMain::About1Click);
    Bind(ui->btnCalculateInductance, &QPushButton::clicked, &TfrmMain::btnCalculateInductanceClick);
    Bind(ui->btnCalculateOptimal, &QPushButton::clicked, &TfrmMain::btnCalculateOptimalClick);
    Bind(ui->btnClear, &QPushButton::clicked, &TfrmMain::btnClearClick);
    Bind(ui->cbLimitLength, &QCheckBox::clicked, &TfrmMain::cbLimitLengthClick);

    // The coil designer: a window of its own beside the fixed form. F5 opens
    // it as it was left, Shift+F5 with the current page's search or coil.
    designer_ = new DesignerWindow(app_, this);
    designer_->setFont(WindowFont());
    actDesigner_ = new QAction(QStringLiteral("Coil &designer..."), this);
    actDesigner_->setObjectName(QStringLiteral("actDesigner"));
    actDesigner_->setShortcut(Qt::Key_F5);
    actDesigner_->setToolTip(QStringLiteral("Design a coil with wire names and lists, limits, frequencies, the coil "
                                            "to wind and its trim"));
    addAction(actDesigner_);
    connect(actDesigner_, &QAction::triggered, this, [this] { designer_->Open(decimalSeparator_); });
    actDesignThis_ = new QAction(QStringLiteral("Coil designer with &this page's coil..."), this);
    actDesignThis_->setObjectName(QStringLiteral("actDesignThis"));
    actDesignThis_->setShortcut(Qt::SHIFT | Qt::Key_F5);
    actDesignThis_->setToolTip(QStringLiteral("The designer with the optimal page's search, or with the inductance "
                                              "page's coil"));
    addAction(actDesignThis_);
    Bind(actDesignThis_, &QAction::triggered, &TfrmMain::actDesignThisExecute);

    // Stop, and Escape, end a running search; both exist only during one.
    ui->btnStop->hide();
    actStop_ = new QAction(QStringLiteral("Stop the search"), this);
    actStop_->setObjectName(QStringLiteral("actStop"));
    actStop_->setShortcut(Qt::Key_Escape);
    actStop_->setEnabled(false);
    addAction(actStop_);
    Bind(actStop_, &QAction::triggered, &TfrmMain::btnStopClick);
    Bind(ui->btnStop, &QPushButton::clicked, &TfrmMain::btnStopClick);

    // The result labels can be selected and copied.
    for (QLabel* result : {ui->lbIC_L, ui->lbIC_O}) {
        result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        defaults_.emplace_back(field, field->text());
    }
    // The search's percentage and time left, under its bar.
    progressText_ = new QLabel(ui->TabSheet2);
    progressText_->setObjectName(QStringLiteral("lblProgress"));
    progressText_->setGeometry(15, 333, 241, 16);  // between the bar and the page's foot
    progressText_->setTextFormat(Qt::PlainText);

    AddMenus();
    ui->PageControl->setCurrentIndex(0);
    ReadDecimalSeparator();
}

// File > Save as CSV and JSON above Exit, and an Edit menu with Copy log,
// between File and Help.
void TfrmMain::AddMenus() {
    actSaveCsv_ = new QAction(QStringLiteral("Save results as &CSV..."), this);
    actSaveCsv_->setObjectName(QStringLiteral("actSaveCsv"));
    actSaveJson_ = new QAction(QStringLiteral("Save results as &JSON..."), this);
    actSaveJson_->setObjectName(QStringLiteral("actSaveJson"));
    actSavePdf_ = new QAction(QStringLiteral("Print results to &PDF..."), this);
    actSavePdf_->setObjectName(QStringLiteral("actSavePdf"));
    for (QAction* save : {actSaveCsv_, actSaveJson_, actSavePdf_}) {
        save->setEnabled(false);  // until a run is in the log
        ui->File1->insertAction(ui->actExit, save);
    }
    ui->File1->insertSeparator(ui->actExit);
    actSaveCsv_->setShortcut(QKeySequence::Save);
    Bind(actSaveCsv_, &QAction::triggered, &TfrmMain::actSaveCsvExecute);
    Bind(actSaveJson_, &QAction::triggered, &TfrmMain::actSaveJsonExecute);
    actSavePdf_->setShortcut(QKeySequence::Print);
    Bind(actSavePdf_, &QAction::triggered, &TfrmMain::actSavePdfExecute);

    auto* edit = new QMenu(QStringLiteral("&Edit"), ui->MainMenu1);
    edit->setObjectName(QStringLiteral("Edit1"));
    auto* copyLog = edit->addAction(QStringLiteral("&Copy log"));
    copyLog->setObjectName(QStringLiteral("actCopyLog"));
    copyLog->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    ui->MainMenu1->insertMenu(ui->Help1->menuAction(), edit);

    auto* tools = new QMenu(QStringLiteral("&Tools"), ui->MainMenu1);
    tools->setObjectName(QStringLiteral("Tools1"));
    tools->addAction(actDesigner_);
    tools->addAction(actDesignThis_);
    ui->MainMenu1->insertMenu(ui->Help1->menuAction(), tools);
    Bind(copyLog, &QAction::triggered, &TfrmMain::actCopyLogExecute);
}

void TfrmMain::actCopyLogExecute() { QGuiApplication::clipboard()->setText(ui->Memo->toPlainText()); }

void TfrmMain::actSaveCsvExecute() { SaveRunsAs(LogFormat::kCsv); }

void TfrmMain::actSaveJsonExecute() { SaveRunsAs(LogFormat::kJson); }

void TfrmMain::actSavePdfExecute() { SaveRunsAs(LogFormat::kPdf); }

void TfrmMain::SaveRunsAs(LogFormat format) {
    const SavedFormat saved = format == LogFormat::kCsv    ? SavedFormat::kCsv
                              : format == LogFormat::kJson ? SavedFormat::kJson
                                                           : SavedFormat::kPdf;
    const QString path = AskSavePath(this, saved, QStringLiteral("results"), QStringLiteral("helvane-results"));
    if (!path.isEmpty()) {
        SaveRuns(path, format);
    }
}

void TfrmMain::SaveRuns(const QString& path, LogFormat format) const {
    SaveWhole(path, [&](QIODevice& file) {
        if (format == LogFormat::kPdf) {
            QStringList legend, lines;
            for (const QLabel* label : {ui->Label19, ui->Label20, ui->Label21, ui->Label27, ui->Label28, ui->Label26}) {
                legend << label->text();
            }
            for (const coil::SearchRecord& run : runs_) {
                lines << QString::fromStdString(coil::InputsLine(run.in, decimalSeparator_));
                for (const std::string& line : coil::SearchReportLines(run, decimalSeparator_)) {
                    lines << "  " + QString::fromStdString(line);
                }
                lines << QString();
            }
            return WriteResultsPdf(file, windowTitle(), legend, lines);
        }
        std::string text;
        if (format == LogFormat::kCsv) {
            text = coil::CsvHeader() + "\n";
            for (const coil::SearchRecord& run : runs_) {
                text += coil::CsvRow(run) + "\n";
            }
        } else {
            text = coil::JsonRows(runs_);
        }
        return WriteText(file, text);
    });
}

TfrmMain::~TfrmMain() = default;

// Each edit box is announced by the text of its label ("N min", "D0"), and
// the label is its buddy.
void TfrmMain::NameFieldsAfterTheirLabels() {
    const std::pair<QLabel*, QLineEdit*> fields[] = {
        {ui->Label1, ui->ebIC_N},       {ui->Label2, ui->ebIC_D0},      {ui->Label3, ui->ebIC_d},
        {ui->Label4, ui->ebIC_a},       {ui->Label8, ui->ebCO_N_min},   {ui->Label9, ui->ebCO_N_max},
        {ui->Label10, ui->ebCO_N_step}, {ui->Label11, ui->ebCO_D0_min}, {ui->Label12, ui->ebCO_D0_max},
        {ui->Label13, ui->ebCO_D0_step}, {ui->Label14, ui->ebCO_a_min}, {ui->Label15, ui->ebCO_a_max},
        {ui->Label16, ui->ebCO_a_step}, {ui->Label17, ui->ebCO_d},      {ui->Label18, ui->ebCO_L},
    };
    for (const auto& [label, field] : fields) {
        QString name = label->text();
        name.remove(QLatin1Char('='));
        field->setAccessibleName(name.trimmed());
        label->setBuddy(field);
    }
    ui->ebLimitLength->setAccessibleName(QStringLiteral("total wire length in m"));
}

void TfrmMain::actExitExecute() { close(); }

void TfrmMain::actInductanceExecute() { ui->PageControl->setCurrentIndex(0); }

void TfrmMain::actOptimalSolenoidExecute() { ui->PageControl->setCurrentIndex(1); }

void TfrmMain::btnStopClick() {
    if (searching_) {
        stopRequested_ = true;
    }
}

void TfrmMain::About1Click() {
    if (closeRequested_) {
        return;  // the program is closing: the box would close at once
    }
    TfrmAbout frmAbout(this);
    frmAbout.exec();
}

// The inductance page's coil, refused as no one can wind it.
TypedCoil TfrmMain::ReadInductanceFields() const {
    using coil::Quantity;
    TypedCoil coil;
    coil.N = ReadField(ui->ebIC_N, Quantity::kN);
    coil.D0 = ReadField(ui->ebIC_D0, Quantity::kD0);
    // A diameter, or a wire by name: a graded wire's outer diameter sets
    // the winding's pitch, as in helvane-cli.
    const coil::NamedWire wire = coil::ReadWireField(ui->ebIC_d->text().toStdString(), decimalSeparator_);
    coil.wire = coil::WoundWire{wire.d, wire.p != wire.d ? wire.p : 0};
    coil.a = ReadField(ui->ebIC_a, Quantity::ka);
    coil::RequireWindable(coil.N, coil.D0, coil.wire, coil.a, decimalSeparator_);
    return coil;
}

// The optimal page's search and its wire as typed.
std::pair<coil::CoilSearchInput, std::string> TfrmMain::ReadOptimalFields() const {
    using coil::Quantity;
    coil::CoilSearchInput in;
    in.N_min = ReadField(ui->ebCO_N_min, Quantity::kN);
    in.N_max = ReadField(ui->ebCO_N_max, Quantity::kN);
    in.N_step = ReadField(ui->ebCO_N_step, Quantity::kN);
    in.D0_min = ReadField(ui->ebCO_D0_min, Quantity::kD0);
    in.D0_max = ReadField(ui->ebCO_D0_max, Quantity::kD0);
    in.D0_step = ReadField(ui->ebCO_D0_step, Quantity::kD0);
    // A diameter, or a wire by name that may bring its outer diameter.
    const coil::NamedWire wire = coil::ReadWireField(ui->ebCO_d->text().toStdString(), decimalSeparator_);
    in.d = wire.d;
    in.p = wire.p != wire.d ? wire.p : 0;
    in.a_min = ReadField(ui->ebCO_a_min, Quantity::ka);
    in.a_max = ReadField(ui->ebCO_a_max, Quantity::ka);
    in.a_step = ReadField(ui->ebCO_a_step, Quantity::ka);
    in.L_target = ReadField(ui->ebCO_L, Quantity::kL);
    in.LimitLength = ui->cbLimitLength->isChecked() ? ReadField(ui->ebLimitLength, Quantity::kLength) : 0;
    return {in, wire.name};
}

// The designer, with the optimal page's search, or with the inductance
// page's coil: its own former, up to twice its turns, for its formula's L.
// Fields that do not read leave the designer's as they were.
void TfrmMain::actDesignThisExecute() {
    try {
        if (ui->PageControl->currentWidget() == ui->TabSheet2) {
            const auto [in, wire] = ReadOptimalFields();
            designer_->OpenWithSearch(in, QString::fromStdString(wire), decimalSeparator_);
            return;
        }
        const TypedCoil typed = ReadInductanceFields();
        coil::CoilSearchInput in;
        in.N_min = 1;
        in.N_max = std::max(10.0, std::ceil(2 * typed.N));
        in.N_step = 1;
        in.D0_min = in.D0_max = typed.D0;
        in.a_min = in.a_max = typed.a;
        in.L_target = coil::CalculateInductance(typed.N, typed.D0, typed.wire.Outer(), typed.a);
        designer_->OpenWithSearch(in, ui->ebIC_d->text().trimmed(), decimalSeparator_);
    } catch (const coil::Error&) {
        designer_->Open(decimalSeparator_);
    }
}

void TfrmMain::btnCalculateInductanceClick() {
    const TypedCoil typed = ReadInductanceFields();
    const double N = typed.N, D0 = typed.D0, d = typed.wire.Outer(), a = typed.a;
    const double L = coil::CalculateInductance(N, D0, d, a);
    const double O = coil::CalculateWireLength(N, D0, d, a);
    ui->lbIC_L->setText(QString::fromStdString(coil::InductanceLine(L, decimalSeparator_)));
    ui->lbIC_O->setText(QString::fromStdString(coil::WireLengthLine(O, decimalSeparator_)));
}

void TfrmMain::btnCalculateOptimalClick() {
    // However the run ends, it ends with its status ("Finished", or
    // "Stopped" when the user ended it), Calculate and Clear enabled and
    // Stop hidden; an error is shown after that.
    struct CloseRun {
        TfrmMain& form;
        QPointer<QWidget> focused;
        QString status = QStringLiteral("Finished");
        ~CloseRun() {
            form.ui->lblCalculating->setText(status);
            form.ui->btnCalculateOptimal->setEnabled(true);
            form.ui->btnClear->setEnabled(true);
            form.ui->btnStop->hide();
            form.actStop_->setEnabled(false);
            form.searching_ = false;
            form.stopRequested_ = false;
            if (focused && focused->isEnabled() && focused->isVisible() && form.isActiveWindow()) {
                focused->setFocus(Qt::OtherFocusReason);
            }
            if (form.closeRequested_) {
                form.close();
            }
        }
    };

    // Disabling the focused button moves the focus on (into the log, say);
    // Stop takes it during the run, and it comes back when the run ends, so
    // typing never lands in the log.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    ui->btnStop->show();
    actStop_->setEnabled(true);
    if (focused == ui->btnCalculateOptimal) {
        ui->btnStop->setFocus(Qt::OtherFocusReason);
    }
    ui->btnCalculateOptimal->setEnabled(false);
    ui->btnClear->setEnabled(false);
    searching_ = true;
    CloseRun closeRun{*this, focused};
    ui->ProgressBar->SetPosition(0);
    ui->lblCalculating->setText(QStringLiteral("Calculating..."));
    app_.ProcessMessages();
    if (stopRequested_) {
        closeRun.status = QStringLiteral("Stopped");
        return;
    }

    const auto [in, wireName] = ReadOptimalFields();
    // What no one can wind, or the coil to wind cannot be searched for, is
    // refused before the bar moves or the log changes.
    coil::RequireSearch(in, decimalSeparator_);

    const coil::ProgressScale scale =
        coil::ScaleProgress(in.D0_min, in.D0_max, in.D0_step, in.a_min, in.a_max, in.a_step);
    ui->ProgressBar->SetRange(0, scale.maximum);

    // The bar steps once per pair (or per pairsPerStep pairs on a grid too
    // large for 32 bits); it is painted, and pending events run, only every
    // few milliseconds, which keeps the window responsive at a small cost.
    // A stop asked for meanwhile ends the search there.
    EventPacer pacer;
    QElapsedTimer clock;
    clock.start();
    std::int64_t pairsToNextStep = scale.pairsPerStep;
    const coil::CoilSearchProgress progress = [&] {
        if (--pairsToNextStep == 0) {
            pairsToNextStep = scale.pairsPerStep;
            ui->ProgressBar->Advance();
        }
        if (pacer.Due()) {
            ui->ProgressBar->Paint();
            ShowProgressText(clock.elapsed());
            app_.ProcessMessages();
            if (stopRequested_) {
                throw SearchStopped{};
            }
        }
    };
    std::optional<coil::Coil> found;
    coil::CoilSearchStats stats;
    try {
        found = coil::FindOptimalCoil(in, progress, &stats);
    } catch (const SearchStopped&) {
        // Nothing is logged; the bar keeps the place the search reached.
        ui->ProgressBar->Paint();
        closeRun.status = QStringLiteral("Stopped");
        return;
    }
    ui->ProgressBar->Paint();
    ShowProgressText(clock.elapsed());

    if (!found) {
        if (!closeRequested_) {  // closing, the box would close at once
            // The reason stands on a line of its own, under the message.
            app_.ShowMessage(QStringLiteral("Ne moze se izracunati vrednost"),
                             QString::fromStdString(coil::NoCoilReason(in, stats, decimalSeparator_)));
        }
        return;
    }
    // Every line is formed before the first is logged: an error leaves the
    // log as it was.
    QStringList report;
    coil::WriteCoilReport(*found, decimalSeparator_,
                          [&report](const std::string& line) { report << QString::fromStdString(line); });
    for (const QString& line : report) {
        AppendLogLine(line);
    }
    ui->Memo->verticalScrollBar()->setValue(ui->Memo->verticalScrollBar()->maximum());
    runs_.push_back(coil::RecordSearch(in, wireName, found, stats, decimalSeparator_));
    actSaveCsv_->setEnabled(true);
    actSaveJson_->setEnabled(true);
    actSavePdf_->setEnabled(true);

    // Then the coil to wind, searched by its turns over the same grid, for
    // the saved results; the log keeps the formula's report alone.
    coil::SearchRecord& record = runs_.back();  // Clear, the only other change to runs_, waits for the run
    try {
        coil::RecordWoundSearch(record, coil::WindingStyle::Layered, [&](std::int64_t) {
            if (pacer.Due()) {
                app_.ProcessMessages();
                if (stopRequested_) {
                    throw SearchStopped{};
                }
            }
        });
    } catch (const SearchStopped&) {
        closeRun.status = QStringLiteral("Stopped");
        return;
    }
}

void TfrmMain::ShowProgressText(std::int64_t elapsedMs) {
    const double maximum = ui->ProgressBar->maximum();
    progressText_->setText(QString::fromStdString(
        coil::ProgressText(ui->ProgressBar->Position(), maximum, static_cast<double>(elapsedMs) / 1000)));
}

void TfrmMain::btnClearClick() {
    ui->Memo->clear();
    runs_.clear();
    actSaveCsv_->setEnabled(false);
    actSaveJson_->setEnabled(false);
    actSavePdf_->setEnabled(false);
    progressText_->clear();
    ui->lblCalculating->clear();
    ui->ProgressBar->SetPosition(0);
}

void TfrmMain::cbLimitLengthClick() { ui->ebLimitLength->setEnabled(ui->cbLimitLength->isChecked()); }

// A new line at the end of the log; an empty last line (the user's text
// ended with a line break) takes it, so no blank line comes between.
void TfrmMain::AppendLogLine(const QString& line) {
    QTextCursor cursor(ui->Memo->document());
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty()) {
        cursor.insertBlock();
    }
    cursor.insertText(line);
}

// The locale's separator, or "."; a refusal names the quantity.
double TfrmMain::ReadField(const QLineEdit* field, coil::Quantity quantity) const {
    return coil::ReadQuantity(field->text().toStdString(), quantity, decimalSeparator_);
}

// The built-in texts are written with ".": in a locale whose separator is
// another, the reader would refuse the program's own defaults. So every
// field that still holds its built-in text is written with the separator
// the reader uses now; what the user typed is left alone.
void TfrmMain::ReadDecimalSeparator() {
    const char32_t before = decimalSeparator_;
    decimalSeparator_ = LocaleDecimalSeparator();
    WriteDefaultsWithSeparator(before, decimalSeparator_);
}

void TfrmMain::WriteDefaultsWithSeparator(char32_t from, char32_t to) {
    const auto written = [](QString text, char32_t separator) {
        return text.replace(QLatin1Char('.'), QString::fromUcs4(&separator, 1));
    };
    for (const auto& [field, text] : defaults_) {
        if (field->text() == written(text, from)) {
            field->setText(written(text, to));
        }
    }
}

// The diagram panel has the palette's highlighted-text colour (white in the
// usual schemes), the inductance result panel is silver and the wire length
// label has the button colour; the text on each is the palette's own where
// that reads well there, otherwise black or white. The legend labels fill
// their own background: their first letter stands over the diagram's blank
// white edge, where white text of a dark panel would vanish.
void TfrmMain::ApplyColours() {
    const QColor text = palette().color(QPalette::WindowText);
    const QColor panel = palette().color(QPalette::HighlightedText);
    SetColours(ui->Panel1, panel, text);
    for (QLabel* legend : {ui->Label19, ui->Label20, ui->Label21, ui->Label27, ui->Label28, ui->Label26}) {
        SetColours(legend, panel, text);
    }
    SetColours(ui->Panel2, QColor(192, 192, 192), text);
    SetColours(ui->lbIC_O, palette().color(QPalette::Button), text);
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        ApplyColours();
    } else if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Maximised, the page control takes the extra room; otherwise the
        // window keeps its size.
        FixClientSize(!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
    }
    QMainWindow::changeEvent(event);
}

// Closing during a search stops it; the window closes as soon as the
// search's run has unwound, and modal boxes opened meanwhile close at once.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (searching_) {
        closeRequested_ = true;
        stopRequested_ = true;
        event->ignore();
        return;
    }
    // The program ends with this window: its own windows (the full search,
    // which ends its search, and the plot) close with it.
    for (QWidget* window : findChildren<QWidget*>()) {
        if (window->isWindow() && window->isVisible()) {
            window->close();
        }
    }
    QMainWindow::closeEvent(event);
}

// A window larger than the screen's free area (a large display scale on a
// small screen) would be cut off: its pages then sit in a scrolling area and
// the window takes the room there is. Where it fits, nothing changes.
void TfrmMain::FitTheScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize natural = size();
    if (scroller_ == nullptr) {
        if (natural.width() <= room.width() && natural.height() <= room.height()) {
            return;
        }
        scroller_ = new QScrollArea;
        scroller_->setObjectName(QStringLiteral("ClientScroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setWidgetResizable(true);
        scroller_->setWidget(takeCentralWidget());
        setCentralWidget(scroller_);
        FixClientSize(false);
    }
    layout()->activate();  // lifts the fixed size before the resize
    resize(natural.boundedTo(room));
}

void TfrmMain::FixClientSize(bool fixed) {
    fixed = fixed && scroller_ == nullptr;  // a scrolled window takes any size
    layout()->setSizeConstraint(fixed ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
    if (!fixed) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Enter presses the focused push button, or else the current page's
// Calculate button; controls that take Enter themselves (the results log)
// never pass it on to here.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        PressDefaultButton();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmMain::PressDefaultButton() {
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button == nullptr) {
        const QWidget* page = ui->PageControl->currentWidget();
        for (QPushButton* candidate : page->findChildren<QPushButton*>()) {
            if (candidate->isDefault()) {
                button = candidate;
                break;
            }
        }
    }
    if (button != nullptr && button->isEnabled() && button->isVisible()) {
        button->click();
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    FitTheScreen();
    if (QWindow* handle = windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, [this] { app_.Dispatch([this] { FitTheScreen(); }); });
    }
    // Centred on the screen, but never with a negative left or top edge.
    if (const QScreen* screen = this->screen(); screen != nullptr && !isMaximized()) {
        const QRect available = screen->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(available.center());
        move(std::max(frame.left(), 0), std::max(frame.top(), 0));
    }
    ui->PageControl->tabBar()->setFocus(Qt::OtherFocusReason);
}

}  // namespace forms
