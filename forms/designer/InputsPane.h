// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's inputs: the grid and target, the wire (a diameter, a name,
// a list or a range, with a picker), its outer diameter, the limits, the
// copper temperature, the winding style, the objective of the coil to wind
// and the frequencies it works at; Search and Stop, with the run's progress,
// in a bar the window places.

#include <QWidget>

#include <vector>

#include "coil/text/SearchRecord.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSettings;

namespace forms {

// What one press of Search asks: a record per wire holding its name and
// inputs, and what the coil to wind is searched for.
struct DesignRequest {
    std::vector<coil::SearchRecord> wires;
    coil::WindingStyle style = coil::WindingStyle::Layered;
    coil::WoundGoal goal;
    std::vector<double> frequencies;  // Hz; none for none
    char32_t separator = U'.';
    double totalPairs = 0;  // the pairs every wire's searches report together
};

class InputsPane : public QWidget {
    Q_OBJECT
public:
    explicit InputsPane(QWidget* parent = nullptr);

    // Reads every field with the decimal separator; raises coil::Error
    // naming the field for anything that does not read or cannot be
    // searched, before any search starts.
    DesignRequest Read(char32_t decimalSeparator) const;

    // Each field given, as "label text" ("L > (mH) 0.404"), and the
    // drop-downs' choices: what a search was asked, for its printout.
    QStringList Asked() const;

    // Fills the fields from a search or a coil of the main window's pages.
    void TakeSearch(const coil::CoilSearchInput& in, const QString& wire, char32_t decimalSeparator);

    // While a search runs, Search gives way to Stop; the bar and its text
    // show the run's progress.
    void SetBusy(bool busy);
    void ShowProgress(double done, double total, double seconds);
    void ShowStatus(const QString& text);

    QPushButton* SearchButton() const { return btnDS_Search; }
    // Search, Stop and the progress, for the window to place.
    QWidget* ActionBar() const { return actions_; }
    QLineEdit* LastField() const { return ebDS_f; }

    // The three groups side by side, or one under the other where the
    // window is narrower than they need side by side.
    int SideBySideWidth() const;
    void SetStacked(bool stacked);
    bool Stacked() const;
    QPushButton* StopButton() const { return btnDS_Stop; }

    // Every field's text, kept between starts.
    void Save(QSettings& settings) const;
    void Restore(const QSettings& settings);

private:
    std::vector<QLineEdit*> Fields() const;

    QLineEdit* ebDS_N;
    QLineEdit* ebDS_D0;
    QLineEdit* ebDS_a;
    QLineEdit* ebDS_L;
    QLineEdit* ebDS_length;
    QLineEdit* ebDS_d;
    QComboBox* cbDS_wire;
    QLineEdit* ebDS_p;
    QLineEdit* ebDS_maxOuter;
    QLineEdit* ebDS_maxR;
    QLineEdit* ebDS_maxW;
    QLineEdit* ebDS_T;
    QComboBox* cbDS_style;
    QComboBox* cbDS_objective;
    QLineEdit* ebDS_at;
    QLineEdit* ebDS_f;
    QPushButton* btnDS_Search;
    QPushButton* btnDS_Stop;
    QProgressBar* pbDS_Progress;
    QLabel* lblDS_Progress;
    QWidget* actions_;
    QBoxLayout* layout_;  // the three groups
};

}  // namespace forms
