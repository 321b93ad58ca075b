// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/CoilCard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "coil/text/InputCheck.h"
#include "coil/text/TurnReport.h"
#include "coil/winding/TrimPlan.h"
#include "forms/PageForms.h"

namespace forms {

CoilCard::CoilCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CoilCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    groups_ = new QVBoxLayout;
    layout->addLayout(groups_);

    auto* after = new QGroupBox(QStringLiteral("After winding"));
    after->setObjectName(QStringLiteral("gbDS_After"));
    after_ = after;
    auto* afterLayout = new QVBoxLayout(after);
    afterLayout->setContentsMargins(6, 2, 6, 4);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&measured L (mH)"));
    ebDS_measured = new QLineEdit;
    ebDS_measured->setObjectName(QStringLiteral("ebDS_measured"));
    ebDS_measured->setAccessibleName(QStringLiteral("measured inductance in mH after winding"));
    ebDS_measured->setToolTip(QStringLiteral("The inductance in mH measured on the wound coil, e.g. 0.43: the "
                                             "turns to take off or add to reach the target"));
    ebDS_measured->setPlaceholderText(QStringLiteral("after winding"));
    label->setBuddy(ebDS_measured);
    btnDS_Trim = new QPushButton(QStringLiteral("&Trim"));
    btnDS_Trim->setObjectName(QStringLiteral("btnDS_Trim"));
    btnDS_Trim->setToolTip(QStringLiteral("The turns to take off or add, from the measured inductance"));
    btnDS_Trim->setAutoDefault(false);
    row->addWidget(label);
    row->addWidget(ebDS_measured, 1);
    row->addWidget(btnDS_Trim);
    afterLayout->addLayout(row);
    lblDS_Trim = new QLabel;
    lblDS_Trim->setObjectName(QStringLiteral("lblDS_Trim"));
    lblDS_Trim->setAccessibleName(QStringLiteral("trim after winding"));
    lblDS_Trim->setWordWrap(true);
    lblDS_Trim->setTextInteractionFlags(Qt::TextSelectableByMouse);
    afterLayout->addWidget(lblDS_Trim);
    layout->addWidget(after);
    layout->addStretch(1);
    after_->setEnabled(false);
}

void CoilCard::SetCard(const std::vector<coil::CardGroup>& card, const coil::SearchRecord* row) {
    card_ = card;
    row_ = row != nullptr && row->wound ? std::optional<coil::SearchRecord>(*row) : std::nullopt;
    while (QLayoutItem* item = groups_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const coil::CardGroup& group : card) {
        auto* box = new QGroupBox(QString::fromStdString(group.title));
        box->setObjectName(QStringLiteral("gbDS_Card"));
        auto* form = new QFormLayout(box);
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);  // a narrow card puts values under their labels
        form->setContentsMargins(6, 2, 6, 4);
        form->setVerticalSpacing(1);
        for (const coil::CardLine& line : group.lines) {
            auto* value = new QLabel(QString::fromStdString(line.unit.empty() ? line.value
                                                                              : line.value + " " + line.unit));
            value->setObjectName(QStringLiteral("lblDS_Card"));
            value->setAccessibleName(QString::fromStdString(line.label));
            value->setWordWrap(true);
            // Short values keep their line; where the card is too narrow for
            // label and value side by side, the value goes under its label.
            value->setMinimumWidth(std::min(value->fontMetrics().horizontalAdvance(value->text()) + 2,
                                            value->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('0')))));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Labels wrap too, so that a narrow card holds its longest ones.
            auto* label = new QLabel(QString::fromStdString(line.label));
            label->setWordWrap(true);
            label->setMinimumWidth(std::min(label->sizeHint().width(),
                                            label->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('0')))));
            form->addRow(label, value);
        }
        groups_->addWidget(box);
    }
    ebDS_measured->clear();
    lblDS_Trim->clear();
    after_->setEnabled(row_.has_value());
}

void CoilCard::Trim(char32_t separator) {
    if (!row_) {
        return;
    }
    lblDS_Trim->clear();  // a refused measurement leaves no answer of an earlier one
    const double measured =
        coil::ReadQuantity(ebDS_measured->text().toStdString(), coil::Quantity::kMeasured, separator);
    coil::RequirePositive(measured, coil::Quantity::kMeasured);
    const coil::WoundOptimum& w = *row_->wound;
    const coil::WoundWire wire{row_->in.d, row_->in.p};
    const coil::TrimPlan plan =
        coil::PlanTrim(static_cast<double>(w.N), w.D0, wire, w.a, w.style, measured, row_->in.L_target);
    coil::RequirePlausibleMeasurement(plan, measured, separator);
    lblDS_Trim->setText(LinesText(coil::TrimLines(plan, w.style, wire.d, w.temperature, separator)).trimmed());
}

}  // namespace forms
