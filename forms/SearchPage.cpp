// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/SearchPage.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/formulas/SearchBudget.h"
#include "coil/text/InputCheck.h"
#include "coil/text/SearchReport.h"
#include "coil/text/TurnReport.h"
#include "coil/text/WoundReport.h"
#include "coil/wire/Copper.h"
#include "coil/wire/WireGauge.h"
#include "forms/PageForms.h"

namespace forms {

// One press of Search: the inputs of each wire, the progress its thread
// reports, and what it found or why it found nothing.
struct SearchPage::Run {
    std::vector<coil::SearchRecord> inputs;  // a record per wire, holding its name and inputs
    coil::WindingStyle style = coil::WindingStyle::Layered;
    coil::WoundGoal goal;
    char32_t separator = U'.';
    double totalPairs = 0;
    double woundSteps = coil::search::kWoundSearchSteps;  // for all the wires' searches by whole turns
    std::atomic<std::int64_t> pairsDone{0};
    std::atomic<bool> stop{false};
    QElapsedTimer clock;
    std::vector<double> frequencies;  // the coil to wind's, none for none
    std::vector<coil::SearchRecord> rows;
    std::vector<std::optional<coil::FrequencyReport>> atFrequencies;
    std::string error;
};

namespace {

// Thrown from the progress callback when Stop was pressed.
struct Stopped {};

// A field wide enough for a range as long as "5:300:0.25" to show whole.
QLineEdit* Field(QFormLayout* form, const char* name, const QString& label, const QString& accessibleName,
                 const QString& text, const QString& tip, const QString& placeholder = {}) {
    QLineEdit* field = AddField(form, QString::fromLatin1(name), label, accessibleName, text, tip, placeholder);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("10:1000:0.25")) + 12);
    return field;
}

bool Blank(const QLineEdit* field) { return field->text().trimmed().isEmpty(); }

// Each wire's search and then its coil to wind, on the search's thread.
void SearchAll(SearchPage::Run& run) {
    const auto pairsDone = [&run](std::int64_t pairs) {
        run.pairsDone += pairs;
        if (run.stop) {
            throw Stopped{};
        }
    };
    // The searches by whole turns share one budget, however many wires.
    double woundStepsLeft = run.woundSteps;
    for (const coil::SearchRecord& wire : run.inputs) {
        coil::CoilSearchStats stats;
        const std::optional<coil::Coil> found = coil::FindOptimalCoilInBatches(wire.in, pairsDone, &stats);
        coil::SearchRecord record = coil::RecordSearch(wire.in, wire.wire, found, stats, run.separator);
        if (found) {
            record.goal = run.goal;
            coil::RecordWoundSearch(record, run.style, pairsDone, &woundStepsLeft);
        }
        // A part the model could not compute fails the whole search.
        if (!record.failure.empty()) {
            throw coil::Error(record.failure);
        }
        std::optional<coil::FrequencyReport> atFrequencies;
        if (const auto& w = record.wound; w && !run.frequencies.empty()) {
            atFrequencies = coil::ReportFrequencies(static_cast<double>(w->N), w->D0,
                                                    coil::WoundWire{record.in.d, record.in.p}, w->a, w->style,
                                                    w->temperature, run.frequencies);
        }
        run.rows.push_back(std::move(record));
        run.atFrequencies.push_back(std::move(atFrequencies));
    }
}

}  // namespace

SearchPage::SearchPage(QWidget* parent) : QWidget(parent), woundSteps_(coil::search::kWoundSearchSteps) {
    auto* gridGroup = new QGroupBox(QStringLiteral("Grid and target"));
    QFormLayout* grid = CompactForm(gridGroup);
    const QString rangeTip = QStringLiteral("first:last:step, as helvane-cli's --%1 takes it");
    ebSP_N = Field(grid, "ebSP_N", "&N turns", "N turns, first:last:step", "10:1000:1",
                   "Turns searched: " + rangeTip.arg("N"));
    ebSP_D0 = Field(grid, "ebSP_D0", "D&0 (mm)", "D0 inner diameter in mm, first:last:step", "5:300:1",
                    "Inner diameters searched, in mm: " + rangeTip.arg("D0"));
    ebSP_a = Field(grid, "ebSP_a", "&a (mm)", "a winding length in mm, first:last:step", "5:300:1",
                   "Winding lengths searched, in mm: " + rangeTip.arg("a"));
    ebSP_L = Field(grid, "ebSP_L", "&L > (mH)", "L to exceed in mH", "0.404",
                   "Inductance in mH that the coil must exceed");
    ebSP_length = Field(grid, "ebSP_length", "wire &≥ (m)", "least wire length in m, empty for none", "",
                        "Wire length in m that the coil's wire must reach; empty for none", "none");
    ebSP_T = Field(grid, "ebSP_T", "copper a&t (°C)", "copper temperature in degrees Celsius", "20",
                   "Copper temperature in °C, for the resistance limit and every resistance shown");
    ebSP_f = Field(grid, "ebSP_f", "at &f", "working frequencies of the coil to wind, empty for none", "",
                   "Frequencies the coil works at, with their unit (Hz, kHz, MHz), separated by ;: the coil to "
                   "wind's resistance and Q at each, and its self-resonance",
                   "1kHz; 10kHz");

    auto* wireGroup = new QGroupBox(QStringLiteral("Wire and limits"));
    QFormLayout* wire = CompactForm(wireGroup);
    ebSP_d = Field(wire, "ebSP_d", "&d (mm) or wires", "d copper diameter in mm, or wires by name", "0.8",
                   "Copper diameter in mm, or a wire by name (awg18, swg20, 1.0g2: IEC 60317 size and "
                   "grade); several as a list (awg18,1.0g2), a range of one table (0.5g1:1.5g1) or of "
                   "diameters (0.5:1.0:0.1): one search each, the lightest coil to wind named");
    cbSP_wire = new QComboBox;
    cbSP_wire->setObjectName(QStringLiteral("cbSP_wire"));
    cbSP_wire->setAccessibleName(QStringLiteral("pick a wire by name"));
    cbSP_wire->setToolTip(QStringLiteral("Puts a wire of the tables in the d field; a grade brings its outer "
                                         "diameter"));
    cbSP_wire->addItem(QStringLiteral("pick a wire..."));
    for (const int grade : {1, 2, 3}) {
        for (const coil::NamedWire& named : coil::IecTable(grade)) {
            cbSP_wire->addItem(QString::fromStdString(named.name));
        }
    }
    for (const auto& table : {coil::AwgTable(), coil::SwgTable()}) {
        for (const coil::NamedWire& named : table) {
            cbSP_wire->addItem(QString::fromStdString(named.name));
        }
    }
    cbSP_wire->setMaxVisibleItems(20);
    connect(cbSP_wire, &QComboBox::activated, this, [this](int index) {
        if (index > 0) {
            ebSP_d->setText(cbSP_wire->itemText(index));
            ebSP_p->clear();  // the name brings its own
            cbSP_wire->setCurrentIndex(0);
        }
    });
    wire->addRow(QStringLiteral("&wire"), cbSP_wire);
    ebSP_p = Field(wire, "ebSP_p", "&p outer (mm)", "p outer diameter in mm, empty for bare wire", "",
                   "Outer diameter of the wire over its enamel in mm; empty for bare wire or a named grade",
                   "= d");
    ebSP_maxOuter = Field(wire, "ebSP_maxOuter", "&outer ≤ (mm)", "largest outer diameter in mm, empty for none",
                          "", "Keep only coils whose outer diameter D0 + 2r is at most this, in mm", "no limit");
    ebSP_maxR = Field(wire, "ebSP_maxR", "&R ≤ (Ohm)", "largest resistance in ohm, empty for none", "",
                      "Keep only coils whose copper has at most this resistance at the copper temperature",
                      "no limit");
    cbSP_style = new QComboBox;
    cbSP_style->setObjectName(QStringLiteral("cbSP_style"));
    cbSP_style->addItems({QStringLiteral("layered"), QStringLiteral("orthocyclic")});
    cbSP_style->setAccessibleName(QStringLiteral("winding style of the coil to wind"));
    cbSP_style->setToolTip(QStringLiteral("How the coil to wind is wound: layered, each layer's turns over the "
                                          "last's, or orthocyclic, each turn in the groove of the two below"));
    wire->addRow(QStringLiteral("wound &as"), cbSP_style);
    ebSP_maxW = Field(wire, "ebSP_maxW", "&W ≤ (g)", "largest copper weight in g, empty for none", "",
                      "Keep only coils whose copper weighs at most this, in g", "no limit");
    cbSP_objective = new QComboBox;
    cbSP_objective->setObjectName(QStringLiteral("cbSP_objective"));
    cbSP_objective->addItem(QStringLiteral("copper"), QStringLiteral("copper"));
    cbSP_objective->addItem(QStringLiteral("loss at the frequency"), QStringLiteral("loss"));
    cbSP_objective->setAccessibleName(QStringLiteral("what the coil to wind has least of"));
    cbSP_objective->setToolTip(QStringLiteral("The coil to wind with the least copper, or with the least "
                                              "resistance at the frequency below, skin and proximity effects "
                                              "included (the highest Q there)"));
    wire->addRow(QStringLiteral("least &of"), cbSP_objective);
    ebSP_at = Field(wire, "ebSP_at", "wei&gh at", "frequency the loss is weighed at, empty for none", "",
                    "The frequency, with its unit (Hz, kHz, MHz), at which the coil to wind's loss is weighed; "
                    "with the least copper, its resistance and Q there",
                    "10kHz");

    btnSP_Search = new QPushButton(QStringLiteral("S&earch"));
    btnSP_Search->setObjectName(QStringLiteral("btnSP_Search"));
    btnSP_Search->setDefault(true);
    btnSP_Search->setToolTip(QStringLiteral("The coil with the least wire over the grid, and the coil to wind"));
    btnSP_Stop = new QPushButton(QStringLiteral("&Stop"));
    btnSP_Stop->setObjectName(QStringLiteral("btnSP_Stop"));
    btnSP_Stop->setAutoDefault(false);
    btnSP_Stop->setToolTip(QStringLiteral("End the search; the last result stays"));
    btnSP_Stop->hide();
    connect(btnSP_Stop, &QPushButton::clicked, this, &SearchPage::Stop);
    pbSP_Progress = new QProgressBar;
    pbSP_Progress->setObjectName(QStringLiteral("pbSP_Progress"));
    pbSP_Progress->setAccessibleName(QStringLiteral("search progress"));
    pbSP_Progress->setRange(0, 1000);
    pbSP_Progress->setValue(0);
    pbSP_Progress->setTextVisible(false);
    pbSP_Progress->setMaximumHeight(12);
    lblSP_Progress = new QLabel;
    lblSP_Progress->setObjectName(QStringLiteral("lblSP_Progress"));
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, &SearchPage::ShowProgress);

    auto* actions = new QVBoxLayout;
    actions->setSpacing(2);
    actions->addWidget(btnSP_Search);
    actions->addWidget(btnSP_Stop);
    actions->addWidget(pbSP_Progress);
    actions->addWidget(lblSP_Progress);
    actions->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(gridGroup, 3);
    top->addWidget(wireGroup, 3);
    top->addLayout(actions, 1);

    memSP_Result = new QPlainTextEdit;
    memSP_Result->setObjectName(QStringLiteral("memSP_Result"));
    memSP_Result->setAccessibleName(QStringLiteral("Search result"));
    memSP_Result->setReadOnly(true);
    memSP_Result->setTabChangesFocus(true);
    memSP_Result->setLineWrapMode(QPlainTextEdit::NoWrap);
    memSP_Result->setFont(QFont(QStringLiteral("Liberation Mono"), 8));
    memSP_Result->setMinimumSize(memSP_Result->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('0'))), 120);
    memSP_Result->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    auto* woundGroup = new QGroupBox(QStringLiteral("Coil to wind"));
    woundGroup->setObjectName(QStringLiteral("gbSP_Wound"));
    auto* woundLayout = new QVBoxLayout(woundGroup);
    woundLayout->setContentsMargins(6, 2, 6, 4);
    woundLayout->setSpacing(2);
    woundForm_ = new QFormLayout;
    woundForm_->setVerticalSpacing(0);
    woundLayout->addLayout(woundForm_);
    woundLayout->addStretch(1);
    btnSP_Turns = new QPushButton(QStringLiteral("Turn &by turn"));
    btnSP_Turns->setObjectName(QStringLiteral("btnSP_Turns"));
    btnSP_Turns->setAutoDefault(false);
    btnSP_Turns->setToolTip(QStringLiteral("Check the coil to wind on the Turns page, and trim it there after "
                                           "winding"));
    btnSP_Turns->setEnabled(false);
    connect(btnSP_Turns, &QPushButton::clicked, this, [this] {
        if (const coil::SearchRecord* row = ToWind()) {
            const coil::WoundOptimum& w = *row->wound;
            Q_EMIT CheckTurns(static_cast<double>(w.N), w.D0, row->in.d, row->in.p, w.a, row->in.L_target);
        }
    });
    woundLayout->addWidget(btnSP_Turns);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(memSP_Result, 2);
    bottom->addWidget(woundGroup, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 4);
    page->setSpacing(4);
    page->addLayout(top);
    page->addLayout(bottom, 1);
}

SearchPage::~SearchPage() {
    // A search still running ends at its next report, before the page does.
    if (run_) {
        run_->stop = true;
    }
    for (QThread* worker : findChildren<QThread*>()) {
        worker->wait();
    }
}

void SearchPage::Search(char32_t separator) {
    if (Searching()) {
        return;
    }
    using coil::Quantity;
    const auto text = [](const QLineEdit* field) { return field->text().toStdString(); };
    const auto range = [&](const QLineEdit* field, Quantity quantity, double& min, double& max, double& step) {
        const coil::TypedRange r = coil::ReadQuantityRange(text(field), quantity, separator);
        min = r.min, max = r.max, step = r.step;
    };
    coil::CoilSearchInput in;
    range(ebSP_N, Quantity::kN, in.N_min, in.N_max, in.N_step);
    range(ebSP_D0, Quantity::kD0, in.D0_min, in.D0_max, in.D0_step);
    range(ebSP_a, Quantity::ka, in.a_min, in.a_max, in.a_step);
    const std::vector<coil::NamedWire> wires = coil::ReadWireSweep(text(ebSP_d), separator);
    if (wires.empty()) {
        throw coil::Error("Wire diameter d: '" + text(ebSP_d) + "' holds no wire of the table");
    }
    in.L_target = coil::ReadQuantity(text(ebSP_L), Quantity::kL, separator);
    in.LimitLength = Blank(ebSP_length) ? 0 : coil::ReadQuantity(text(ebSP_length), Quantity::kLength, separator);
    // A limit given is a limit: 0 would mean none, so it is refused.
    const auto limit = [&](const QLineEdit* field, Quantity quantity) {
        if (Blank(field)) {
            return 0.0;
        }
        const double value = coil::ReadQuantity(text(field), quantity, separator);
        coil::RequirePositive(value, quantity);
        return value;
    };
    in.maxOuterDiameter = limit(ebSP_maxOuter, Quantity::kMaxOuter);
    in.maxResistance = limit(ebSP_maxR, Quantity::kMaxResistance);
    in.maxWeight = limit(ebSP_maxW, Quantity::kMaxWeight);
    in.temperature = coil::ReadQuantity(text(ebSP_T), Quantity::kTemperature, separator);
    coil::RequireCopperTemperature(in.temperature);
    const double p = coil::ReadOuterDiameter(text(ebSP_p), separator);

    // Every wire's search is refused or let through before the first runs.
    auto run = std::make_shared<Run>();
    for (const coil::NamedWire& named : wires) {
        coil::SearchRecord wire;
        wire.wire = named.name;
        wire.in = in;
        wire.in.d = named.d;
        wire.in.p = coil::OuterOf(named, p, "leave p empty");
        coil::RequireSearch(wire.in, separator);
        run->inputs.push_back(std::move(wire));
    }
    run->style = coil::ReadWindingStyle(cbSP_style->currentText().toStdString());
    run->goal = coil::ReadWoundGoal(cbSP_objective->currentData().toString().toStdString(), text(ebSP_at), separator);
    run->totalPairs = static_cast<double>(wires.size()) * coil::ReportedPairs(in, run->goal);
    if (!Blank(ebSP_f)) {
        run->frequencies = coil::ReadFrequencies(text(ebSP_f), separator);
    }
    run->separator = separator;
    run->woundSteps = woundSteps_;

    QThread* worker = QThread::create([run] {
        try {
            SearchAll(*run);
        } catch (const Stopped&) {
            run->rows.clear();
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
        ShowProgress();
        SetBusy(false);
        if (!run->error.empty()) {
            Q_EMIT Failed(QString::fromStdString(run->error));
            return;
        }
        rows_ = std::move(run->rows);
        atFrequencies_ = std::move(run->atFrequencies);
        ShowRows(run->separator);
        Q_EMIT Finished();
    });
    run_ = run;
    run->clock.start();
    SetBusy(true);
    ShowProgress();
    worker->start();
}

void SearchPage::Stop() {
    if (!run_) {
        return;
    }
    run_->stop = true;
    run_.reset();
    SetBusy(false);
    lblSP_Progress->setText(QStringLiteral("Stopped"));
}

bool SearchPage::Searching() const { return run_ != nullptr; }

void SearchPage::SetBusy(bool busy) {
    btnSP_Search->setEnabled(!busy);
    btnSP_Stop->setVisible(busy);
    if (busy) {
        progressTimer_->start();
        if (btnSP_Search->hasFocus() || focusWidget() == nullptr) {
            btnSP_Stop->setFocus(Qt::OtherFocusReason);
        }
    } else {
        progressTimer_->stop();
        if (btnSP_Stop->hasFocus()) {
            btnSP_Search->setFocus(Qt::OtherFocusReason);
        }
    }
}

void SearchPage::ShowProgress() {
    if (!run_) {
        return;
    }
    const double done = static_cast<double>(run_->pairsDone.load());
    const double total = run_->totalPairs;
    pbSP_Progress->setValue(total > 0 ? static_cast<int>(std::min(1.0, done / total) * 1000) : 0);
    lblSP_Progress->setText(QString::fromStdString(
        coil::ProgressText(done, total, static_cast<double>(run_->clock.elapsed()) / 1000)));
}

const coil::SearchRecord* SearchPage::ToWind() const {
    if (rows_.size() == 1) {
        return rows_.front().wound ? &rows_.front() : nullptr;
    }
    return coil::ChosenRow(rows_);
}

void SearchPage::ShowRows(char32_t separator) {
    pbSP_Progress->setValue(1000);
    lblSP_Progress->setText(QStringLiteral("100 %"));
    std::vector<std::string> lines = rows_.size() == 1 ? coil::SearchReportLines(rows_.front(), separator)
                                                       : coil::SearchTableLines(rows_, separator);
    // The coil to wind (the one wire's, or the lightest's), at its
    // frequencies where they were given.
    const coil::SearchRecord* row = ToWind();
    if (row != nullptr) {
        if (const auto& report = atFrequencies_[static_cast<std::size_t>(row - rows_.data())]) {
            for (std::string& line : coil::WoundFrequencyLines(*report, separator)) {
                lines.push_back(std::move(line));
            }
        }
    }
    memSP_Result->setPlainText(LinesText(lines));
    while (woundForm_->rowCount() > 0) {
        woundForm_->removeRow(0);
    }
    btnSP_Turns->setEnabled(row != nullptr);
    if (row == nullptr) {
        woundForm_->addRow(new QLabel(QStringLiteral("none")));
        return;
    }
    const auto add = [this](const QString& name, const QString& value) {
        auto* label = new QLabel(value);
        label->setObjectName(QStringLiteral("lblSP_Wound"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setAccessibleName(name);
        woundForm_->addRow(name, label);
    };
    add(QStringLiteral("wire"), QString::fromStdString(row->wire));
    for (const coil::WoundMeasure& measure : coil::WoundMeasures(*row->wound, separator)) {
        add(QString::fromStdString(measure.name),
            QString::fromStdString(measure.unit.empty() ? measure.value : measure.value + " " + measure.unit));
    }
}

SearchWindow::SearchWindow(SearchPage* page, QWidget* parent) : QWidget(parent, Qt::Window), page_(page) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    resize(900, 560);
}

void SearchWindow::closeEvent(QCloseEvent* event) {
    page_->Stop();
    QWidget::closeEvent(event);
}

}  // namespace forms
