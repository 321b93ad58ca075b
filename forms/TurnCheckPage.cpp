// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/TurnCheckPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <charconv>
#include <iterator>
#include <string>
#include <vector>

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/NumberText.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/text/CoilReport.h"
#include "coil/text/InputCheck.h"
#include "coil/text/TurnReport.h"
#include "coil/winding/TrimPlan.h"
#include "coil/wire/Copper.h"
#include "coil/wire/WireGauge.h"

namespace forms {
namespace {

QLineEdit* Field(QFormLayout* form, const QString& name, const QString& label, const QString& accessibleName,
                 const QString& text) {
    auto* field = new QLineEdit(text);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    form->addRow(label, field);
    return field;
}

// The shortest text that reads back as the same double.
QString Text(double value, char32_t separator) {
    char digits[32];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return QString::fromLatin1(digits, static_cast<int>(end - digits))
        .replace(QLatin1Char('.'), QString::fromUcs4(&separator, 1));
}

}  // namespace

TurnCheckPage::TurnCheckPage(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout;
    form->setVerticalSpacing(1);
    form->setContentsMargins(0, 0, 0, 0);
    ebTC_N = Field(form, "ebTC_N", "&N", "N turns", "40");
    ebTC_D0 = Field(form, "ebTC_D0", "D&0 (mm)", "D0 inner diameter in mm", "20");
    ebTC_d = Field(form, "ebTC_d", "&d (mm) or wire", "d copper diameter in mm, or a wire such as awg18 or 1.0g2",
                   "0.8");
    ebTC_p = Field(form, "ebTC_p", "&p outer (mm)", "p outer diameter in mm, empty for bare wire", "");
    ebTC_p->setPlaceholderText("= d");
    ebTC_a = Field(form, "ebTC_a", "&a (mm)", "a winding length in mm", "18");
    ebTC_L = Field(form, "ebTC_L", "&L to wind (mH)", "L to exceed in mH, empty for no turns to wind", "");
    ebTC_measured = Field(form, "ebTC_measured", "&measured (mH)",
                          "measured inductance in mH after winding, empty for no trim", "");
    ebTC_measured->setPlaceholderText("after winding");
    cbTC_style = new QComboBox;
    cbTC_style->setObjectName("cbTC_style");
    cbTC_style->addItems({"layered", "orthocyclic"});
    cbTC_style->setAccessibleName("winding style of the coil measured");
    form->addRow("&wound", cbTC_style);
    ebTC_T = Field(form, "ebTC_T", "copper &at (°C)", "copper temperature in degrees Celsius", "20");
    btnTC_Calculate = new QPushButton("C&heck");
    btnTC_Calculate->setDefault(true);
    btnTC_Calculate->setObjectName("btnTC_Calculate");
    form->addRow(QString(), btnTC_Calculate);

    memTC_Result = new QPlainTextEdit;
    memTC_Result->setObjectName("memTC_Result");
    memTC_Result->setAccessibleName("Turn-by-turn check");
    memTC_Result->setReadOnly(true);
    memTC_Result->setTabChangesFocus(true);
    memTC_Result->setLineWrapMode(QPlainTextEdit::NoWrap);
    memTC_Result->setFont(QFont(QStringLiteral("Liberation Mono"), 8));
    memTC_Result->setMinimumHeight(40);
    memTC_Result->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 4);
    page->setSpacing(4);
    page->addLayout(form);
    page->addWidget(memTC_Result, 1);
}

void TurnCheckPage::Calculate(char32_t separator) {
    const auto read = [&](const QLineEdit* field) { return coil::ReadNumber(field->text().toStdString(), separator); };
    const auto given = [](const QLineEdit* field) { return !field->text().trimmed().isEmpty(); };
    const double N = read(ebTC_N);
    const double D0 = read(ebTC_D0);
    // A wire name holds a letter (awg, swg, the g of a grade); anything
    // else is a diameter for the number reader.
    const bool named = ebTC_d->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
    const coil::NamedWire typed = named ? coil::ReadWire(ebTC_d->text().toStdString()) : coil::NamedWire{};
    const double d = named ? typed.d : read(ebTC_d);
    const double a = read(ebTC_a);
    double p = coil::ReadOuterDiameter(ebTC_p->text().toStdString(), separator);
    if (named && typed.p != typed.d) {
        if (p != 0) {
            throw coil::Error("'" + typed.name + "' gives its own outer diameter: leave p empty");
        }
        p = typed.p;
    }
    const coil::WoundWire wire{d, p};
    coil::RequireOuterAtLeastCopper(wire);
    const bool wind = given(ebTC_L);
    const double L_target = wind ? read(ebTC_L) : 0;
    if (wind) {
        coil::RequirePositive(L_target, coil::Quantity::kL);  // no winding has 0 mH or less to exceed
    }
    const bool trim = given(ebTC_measured);
    const double measured = trim ? read(ebTC_measured) : 0;
    if (trim && !wind) {
        throw coil::Error("give L to wind for: the trim aims at it");
    }
    const double temperature = read(ebTC_T);
    coil::RequireCopperTemperature(temperature);

    const double L = coil::CalculateInductance(N, D0, wire.Outer(), a);
    std::vector<std::string> lines{coil::InductanceLine(L, separator),
                                   coil::WireLengthLine(coil::CalculateWireLength(N, D0, wire.Outer(), a), separator)};
    for (std::string& line : coil::TurnCheckLines(L, coil::CheckTurns(N, D0, wire, a), separator)) {
        lines.push_back(std::move(line));
    }
    if (wind) {
        for (std::string& line :
             coil::WindingLines(coil::WindToTarget(L_target, D0, wire, a, N, temperature), separator)) {
            lines.push_back(std::move(line));
        }
    }
    if (trim) {
        const coil::WindingStyle style = coil::ReadWindingStyle(cbTC_style->currentText().toStdString());
        const coil::TrimPlan plan = coil::PlanTrim(N, D0, wire, a, style, measured, L_target);
        coil::RequirePlausibleMeasurement(plan, measured, separator);
        for (std::string& line : coil::TrimLines(plan, style, d, temperature, separator)) {
            lines.push_back(std::move(line));
        }
    }
    QString text;
    for (const std::string& line : lines) {
        text += QString::fromStdString(line) + QLatin1Char('\n');
    }
    memTC_Result->setPlainText(text);
}

coil::WindingStyle TurnCheckPage::Style() const {
    return coil::ReadWindingStyle(cbTC_style->currentText().toStdString());
}

void TurnCheckPage::TakeWound(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        text += QString::fromStdString(line) + QLatin1Char('\n');
    }
    memTC_Result->setPlainText(text);
}

void TurnCheckPage::TakeCoil(double N, double D0, double d, double a, double L_target, char32_t separator) {
    ebTC_N->setText(Text(N, separator));
    ebTC_D0->setText(Text(D0, separator));
    ebTC_d->setText(Text(d, separator));
    ebTC_p->clear();
    ebTC_a->setText(Text(a, separator));
    ebTC_L->setText(Text(L_target, separator));
}

}  // namespace forms
