// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chosen coil's card (coil::DesignCard): a group per part, each line
// labelled; and "After winding", where a measured inductance gives the
// turns to take off or add, in a group of its own.

#include <QWidget>

#include <optional>
#include <vector>

#include "coil/text/DesignReport.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace forms {

class CoilCard : public QWidget {
    Q_OBJECT
public:
    explicit CoilCard(QWidget* parent = nullptr);

    // Shows the card of `row` (none: the card's own reason), whose coil to
    // wind the trim works on; the measurement is cleared, the coil is not
    // wound yet.
    void SetCard(const std::vector<coil::CardGroup>& card, const coil::SearchRecord* row);
    const std::vector<coil::CardGroup>& Card() const { return card_; }

    // Reads the measured inductance and shows the trim; raises coil::Error
    // naming the field where it does not read or is implausible.
    void Trim(char32_t decimalSeparator);

    QPushButton* TrimButton() const { return btnDS_Trim; }
    QLineEdit* MeasuredField() const { return ebDS_measured; }

private:
    std::vector<coil::CardGroup> card_;
    std::optional<coil::SearchRecord> row_;
    QVBoxLayout* groups_;
    QWidget* after_;
    QLineEdit* ebDS_measured;
    QPushButton* btnDS_Trim;
    QLabel* lblDS_Trim;
};

}  // namespace forms
