// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/InputsPane.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/ProgressScale.h"
#include "coil/text/InputCheck.h"
#include "coil/text/SearchRecord.h"
#include "coil/text/TurnReport.h"
#include "coil/wire/Copper.h"
#include "coil/wire/WireGauge.h"
#include "forms/PageForms.h"

namespace forms {
namespace {

// A field wide enough for a range as long as "5:300:0.25" to show whole.
QLineEdit* Field(QFormLayout* form, const char* name, const QString& label, const QString& accessibleName,
                 const QString& text, const QString& tip, const QString& placeholder = {}) {
    QLineEdit* field = AddField(form, QString::fromLatin1(name), label, accessibleName, text, tip, placeholder);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("10:1000:0.25")) + 12);
    return field;
}

bool Blank(const QLineEdit* field) { return field->text().trimmed().isEmpty(); }

QString Text(double value, char32_t separator) {
    return QString::fromStdString(coil::ShortestText(value, separator));
}

}  // namespace

InputsPane::InputsPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InputsPane"));
    auto* gridGroup = new QGroupBox(QStringLiteral("Grid and target"));
    QFormLayout* grid = CompactForm(gridGroup);
    const QString range = QStringLiteral(": first:last:step, e.g. %1");
    ebDS_N = Field(grid, "ebDS_N", "&N turns", "N turns, first:last:step", "10:1000:1",
                   "Turns searched" + range.arg("10:1000:1"));
    ebDS_D0 = Field(grid, "ebDS_D0", "D&0 (mm)", "D0 inner diameter in mm, first:last:step", "5:300:1",
                    "Inner diameters searched, in mm" + range.arg("5:300:1"));
    ebDS_a = Field(grid, "ebDS_a", "&a (mm)", "a winding length in mm, first:last:step", "5:300:1",
                   "Winding lengths searched, in mm" + range.arg("5:300:1"));
    ebDS_L = Field(grid, "ebDS_L", "&L > (mH)", "L to exceed in mH", "0.404",
                   "Inductance in mH that the coil must exceed, e.g. 0.404");
    ebDS_length = Field(grid, "ebDS_length", "wire &≥ (m)", "least wire length in m, empty for none", "",
                        "Wire length in m that the coil's wire must reach, e.g. 10; empty for none", "none");

    auto* wireGroup = new QGroupBox(QStringLiteral("Wire and limits"));
    QFormLayout* wire = CompactForm(wireGroup);
    ebDS_d = Field(wire, "ebDS_d", "&d (mm) or wires", "d copper diameter in mm, or wires by name", "0.8",
                   "Copper diameter in mm, e.g. 0.8, or a wire by name: awg18, swg20, 1.0g2 (IEC 60317 size and "
                   "grade). Several as a list (awg18; 1.0g2), a range of one table (0.5g1:1.5g1) or of diameters "
                   "(0.5:1.0:0.1): one search each. Where the comma is the decimal separator, only ; separates.");
    cbDS_wire = new QComboBox;
    cbDS_wire->setObjectName(QStringLiteral("cbDS_wire"));
    cbDS_wire->setAccessibleName(QStringLiteral("pick a wire by name"));
    cbDS_wire->setToolTip(QStringLiteral("Puts a wire of the tables in the d field, e.g. 1.0g2; a grade brings its "
                                         "outer diameter"));
    cbDS_wire->addItem(QStringLiteral("pick a wire..."));
    for (const int grade : {1, 2, 3}) {
        for (const coil::NamedWire& named : coil::IecTable(grade)) {
            cbDS_wire->addItem(QString::fromStdString(named.name));
        }
    }
    for (const auto& table : {coil::AwgTable(), coil::SwgTable()}) {
        for (const coil::NamedWire& named : table) {
            cbDS_wire->addItem(QString::fromStdString(named.name));
        }
    }
    cbDS_wire->setMaxVisibleItems(20);
    connect(cbDS_wire, &QComboBox::activated, this, [this](int index) {
        if (index > 0) {
            ebDS_d->setText(cbDS_wire->itemText(index));
            ebDS_p->clear();  // the name brings its own
            cbDS_wire->setCurrentIndex(0);
        }
    });
    wire->addRow(QStringLiteral("w&ire"), cbDS_wire);
    ebDS_p = Field(wire, "ebDS_p", "&p outer (mm)", "p outer diameter in mm, empty for bare wire", "",
                   "Outer diameter of the wire over its enamel in mm, e.g. 0.85; empty for bare wire or a named "
                   "grade",
                   "= d");
    ebDS_maxOuter = Field(wire, "ebDS_maxOuter", "&outer ≤ (mm)", "largest outer diameter in mm, empty for none",
                          "", "Keep only coils whose outer diameter is at most this, in mm, e.g. 60", "no limit");
    ebDS_maxR = Field(wire, "ebDS_maxR", "&R ≤ (Ohm)", "largest resistance in ohm, empty for none", "",
                      "Keep only coils whose copper has at most this resistance in Ohm at the copper temperature, "
                      "e.g. 0.5",
                      "no limit");
    ebDS_maxW = Field(wire, "ebDS_maxW", "&W ≤ (g)", "largest copper weight in g, empty for none", "",
                      "Keep only coils whose copper weighs at most this, in g, e.g. 300", "no limit");
    ebDS_T = Field(wire, "ebDS_T", "&copper at (°C)", "copper temperature in degrees Celsius", "20",
                   "Copper temperature in °C, e.g. 20, for the resistance limit and every resistance shown");

    auto* windGroup = new QGroupBox(QStringLiteral("Coil to wind"));
    QFormLayout* wind = CompactForm(windGroup);
    cbDS_style = new QComboBox;
    cbDS_style->setObjectName(QStringLiteral("cbDS_style"));
    cbDS_style->addItem(QStringLiteral("layered"), QStringLiteral("layered"));
    cbDS_style->addItem(QStringLiteral("orthocyclic"), QStringLiteral("orthocyclic"));
    cbDS_style->setAccessibleName(QStringLiteral("winding style of the coil to wind"));
    cbDS_style->setToolTip(QStringLiteral("How the coil to wind is wound: layered, each layer's turns over the "
                                          "last's, or orthocyclic, each turn in the groove of the two below"));
    wind->addRow(QStringLiteral("wo&und as"), cbDS_style);
    cbDS_objective = new QComboBox;
    cbDS_objective->setObjectName(QStringLiteral("cbDS_objective"));
    cbDS_objective->addItem(QStringLiteral("copper"), QStringLiteral("copper"));
    cbDS_objective->addItem(QStringLiteral("loss at the frequency"), QStringLiteral("loss"));
    cbDS_objective->addItem(QStringLiteral("1/Q at the frequency"), QStringLiteral("q"));
    cbDS_objective->setAccessibleName(QStringLiteral("what the coil to wind has least of"));
    cbDS_objective->setToolTip(QStringLiteral("The coil to wind with the least copper, with the least "
                                              "resistance at the frequency below, skin and proximity effects "
                                              "included, or with the highest Q there, its inductance at the "
                                              "frequency and its self-capacitance included"));
    wind->addRow(QStringLiteral("lea&st of"), cbDS_objective);
    ebDS_at = Field(wind, "ebDS_at", "wei&gh at", "frequency the loss or Q is weighed at, empty for none", "",
                    "The frequency with its unit (Hz, kHz, MHz), e.g. 20kHz, at which the coil to wind's loss is "
                    "weighed; with the least copper, its resistance and Q there",
                    "none, like 10 kHz");
    ebDS_f = Field(wind, "ebDS_f", "wor&ks at f", "working frequencies of the coil to wind, empty for none", "",
                   "Frequencies the coil works at, with their unit (Hz, kHz, MHz), separated by ;, e.g. 1kHz; "
                   "10kHz: the coil to wind's resistance, L and Q at each, marked on the plot",
                   "none, like 1 kHz; 10 kHz");

    btnDS_Search = new QPushButton(QStringLiteral("Searc&h"));
    btnDS_Search->setObjectName(QStringLiteral("btnDS_Search"));
    btnDS_Search->setToolTip(QStringLiteral("The coil with the least wire over the grid, and the coil to wind "
                                            "(Return)"));
    btnDS_Stop = new QPushButton(QStringLiteral("Stop"));  // Escape stops it
    btnDS_Stop->setObjectName(QStringLiteral("btnDS_Stop"));
    btnDS_Stop->setToolTip(QStringLiteral("End the search; the last result stays (Escape)"));
    btnDS_Stop->hide();
    pbDS_Progress = new QProgressBar;
    pbDS_Progress->setObjectName(QStringLiteral("pbDS_Progress"));
    pbDS_Progress->setAccessibleName(QStringLiteral("search progress"));
    pbDS_Progress->setRange(0, 1000);
    pbDS_Progress->setValue(0);
    pbDS_Progress->setTextVisible(false);
    pbDS_Progress->setMaximumHeight(12);
    lblDS_Progress = new QLabel;
    lblDS_Progress->setObjectName(QStringLiteral("lblDS_Progress"));
    lblDS_Progress->setWordWrap(true);

    // Search, Stop and the progress in a bar of their own, which the window
    // keeps in view however the panes scroll.
    actions_ = new QWidget;
    actions_->setObjectName(QStringLiteral("DesignerActions"));
    auto* actions = new QHBoxLayout(actions_);
    actions->setContentsMargins(6, 4, 6, 4);
    actions->setSpacing(8);
    auto* progress = new QVBoxLayout;
    progress->setSpacing(1);
    progress->addWidget(pbDS_Progress);
    progress->addWidget(lblDS_Progress);
    actions->addLayout(progress, 1);
    actions->addWidget(btnDS_Search);
    actions->addWidget(btnDS_Stop);

    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
    for (QGroupBox* group : {gridGroup, wireGroup, windGroup}) {
        layout_->addWidget(group, 1);
    }
}

int InputsPane::SideBySideWidth() const {
    int width = layout_->spacing() * (layout_->count() - 1);
    for (int i = 0; i < layout_->count(); ++i) {
        width += layout_->itemAt(i)->widget()->minimumSizeHint().width();
    }
    return width;
}

void InputsPane::SetStacked(bool stacked) {
    layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

bool InputsPane::Stacked() const { return layout_->direction() == QBoxLayout::TopToBottom; }

QStringList InputsPane::Asked() const {
    QStringList asked;
    const QList<QLabel*> labels = findChildren<QLabel*>();
    const std::vector<QWidget*> shown{ebDS_N,    ebDS_D0,       ebDS_a,    ebDS_L,    ebDS_length, ebDS_d,
                                      ebDS_p,    ebDS_maxOuter, ebDS_maxR, ebDS_maxW, ebDS_T,      cbDS_style,
                                      cbDS_objective, ebDS_at,  ebDS_f};
    for (QWidget* field : shown) {
        const auto* line = qobject_cast<const QLineEdit*>(field);
        const auto* box = qobject_cast<const QComboBox*>(field);
        const QString value = line != nullptr ? line->text().trimmed() : box != nullptr ? box->currentText() : QString();
        if (value.isEmpty()) {
            continue;  // none given: no limit, no frequency
        }
        QString name = field->accessibleName();
        for (const QLabel* label : labels) {
            if (label->buddy() == field) {
                name = label->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
            }
        }
        asked << name + QLatin1Char(' ') + value;
    }
    return asked;
}

std::vector<QLineEdit*> InputsPane::Fields() const {
    return {ebDS_N,    ebDS_D0,       ebDS_a,    ebDS_L,    ebDS_length, ebDS_d, ebDS_p,
            ebDS_maxOuter, ebDS_maxR, ebDS_maxW, ebDS_T,      ebDS_at, ebDS_f};
}

DesignRequest InputsPane::Read(char32_t separator) const {
    using coil::Quantity;
    const auto text = [](const QLineEdit* field) { return field->text().toStdString(); };
    const auto range = [&](const QLineEdit* field, Quantity quantity, double& min, double& max, double& step) {
        const coil::TypedRange r = coil::ReadQuantityRange(text(field), quantity, separator);
        min = r.min, max = r.max, step = r.step;
    };
    coil::CoilSearchInput in;
    range(ebDS_N, Quantity::kN, in.N_min, in.N_max, in.N_step);
    range(ebDS_D0, Quantity::kD0, in.D0_min, in.D0_max, in.D0_step);
    range(ebDS_a, Quantity::ka, in.a_min, in.a_max, in.a_step);
    const std::vector<coil::NamedWire> wires = coil::ReadWireSweep(text(ebDS_d), separator);
    if (wires.empty()) {
        throw coil::Error("Wire diameter d: '" + text(ebDS_d) + "' holds no wire of the table");
    }
    in.L_target = coil::ReadQuantity(text(ebDS_L), Quantity::kL, separator);
    in.LimitLength = Blank(ebDS_length) ? 0 : coil::ReadQuantity(text(ebDS_length), Quantity::kLength, separator);
    // A limit given is a limit: 0 would mean none, so it is refused.
    const auto limit = [&](const QLineEdit* field, Quantity quantity) {
        if (Blank(field)) {
            return 0.0;
        }
        const double value = coil::ReadQuantity(text(field), quantity, separator);
        coil::RequirePositive(value, quantity);
        return value;
    };
    in.maxOuterDiameter = limit(ebDS_maxOuter, Quantity::kMaxOuter);
    in.maxResistance = limit(ebDS_maxR, Quantity::kMaxResistance);
    in.maxWeight = limit(ebDS_maxW, Quantity::kMaxWeight);
    in.temperature = coil::ReadQuantity(text(ebDS_T), Quantity::kTemperature, separator);
    coil::RequireCopperTemperature(in.temperature);
    const double p = coil::ReadOuterDiameter(text(ebDS_p), separator);

    DesignRequest request;
    request.style = coil::ReadWindingStyle(cbDS_style->currentData().toString().toStdString());
    request.goal =
        coil::ReadWoundGoal(cbDS_objective->currentData().toString().toStdString(), text(ebDS_at), separator);
    // Every wire's search is refused or let through before the first runs.
    for (const coil::NamedWire& named : wires) {
        coil::SearchRecord wire;
        wire.wire = named.name;
        wire.in = in;
        wire.in.d = named.d;
        wire.in.p = coil::OuterOf(named, p, "leave p empty");
        coil::RequireSearch(wire.in, separator);
        request.totalPairs += coil::ReportedPairs(wire.in, request.goal);
        request.wires.push_back(std::move(wire));
    }
    if (!Blank(ebDS_f)) {
        request.frequencies = coil::ReadFrequencies(text(ebDS_f), separator);
    }
    request.separator = separator;
    return request;
}

void InputsPane::TakeSearch(const coil::CoilSearchInput& in, const QString& wire, char32_t separator) {
    const auto range = [&](double min, double max, double step) {
        return Text(min, separator) + ':' + Text(max, separator) + ':' + Text(step, separator);
    };
    ebDS_N->setText(range(in.N_min, in.N_max, in.N_step));
    ebDS_D0->setText(range(in.D0_min, in.D0_max, in.D0_step));
    ebDS_a->setText(range(in.a_min, in.a_max, in.a_step));
    ebDS_L->setText(Text(in.L_target, separator));
    ebDS_length->setText(in.LimitLength != 0 ? Text(in.LimitLength, separator) : QString());
    ebDS_d->setText(wire);
    ebDS_p->clear();  // the pages' wires are diameters or names, which bring their own
}

void InputsPane::SetBusy(bool busy) {
    btnDS_Search->setEnabled(!busy);
    btnDS_Stop->setVisible(busy);
    if (busy && (btnDS_Search->hasFocus() || focusWidget() == nullptr)) {
        btnDS_Stop->setFocus(Qt::OtherFocusReason);
    } else if (!busy && btnDS_Stop->hasFocus()) {
        btnDS_Search->setFocus(Qt::OtherFocusReason);
    }
}

void InputsPane::ShowProgress(double done, double total, double seconds) {
    pbDS_Progress->setValue(total > 0 ? static_cast<int>(std::min(1.0, done / total) * 1000) : 0);
    lblDS_Progress->setText(QString::fromStdString(coil::ProgressText(done, total, seconds)));
}

void InputsPane::ShowStatus(const QString& text) { lblDS_Progress->setText(text); }

void InputsPane::Save(QSettings& settings) const {
    for (const QLineEdit* field : Fields()) {
        settings.setValue(field->objectName(), field->text());
    }
    settings.setValue(cbDS_style->objectName(), cbDS_style->currentData());
    settings.setValue(cbDS_objective->objectName(), cbDS_objective->currentData());
}

void InputsPane::Restore(const QSettings& settings) {
    for (QLineEdit* field : Fields()) {
        if (settings.contains(field->objectName())) {
            field->setText(settings.value(field->objectName()).toString());
        }
    }
    for (QComboBox* picker : {cbDS_style, cbDS_objective}) {
        const int index = picker->findData(settings.value(picker->objectName()));
        if (index >= 0) {
            picker->setCurrentIndex(index);
        }
    }
}

}  // namespace forms
