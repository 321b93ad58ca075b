// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The full search: the optimal search with everything
// helvane-cli's optimal takes (wire names, lists and ranges with the
// lightest named, the outer diameter, the limits, the copper temperature,
// the winding style) and the coil to wind beside the report. The search
// runs on a thread of its own while the window goes on; the optimal page
// stays as it is.

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "coil/text/FrequencyReport.h"
#include "coil/text/SearchRecord.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace forms {

class SearchPage : public QWidget {
    Q_OBJECT
public:
    // One press of Search, shared with its thread (defined beside the page).
    struct Run;

    explicit SearchPage(QWidget* parent = nullptr);
    ~SearchPage() override;

    QPushButton* SearchButton() const { return btnSP_Search; }

    // Reads the fields with the decimal separator and starts one search per
    // wire; raises coil::Error naming the field for anything that does not
    // read or cannot be searched, before any search starts (the result
    // stays as it was). The result shows when all are done, or Failed says
    // why there is none.
    void Search(char32_t decimalSeparator);

    // Ends a running search; the last result stays.
    void Stop();

    bool Searching() const;

    // The steps a run's searches by whole turns may take together (the
    // core's budget, search::kWoundSearchSteps, unless set lower): past
    // them each wire shows its formula's answer and why there is no coil to
    // wind.
    void SetWoundSteps(double steps) { woundSteps_ = steps; }

    // The searches last shown, one per wire.
    const std::vector<coil::SearchRecord>& Rows() const { return rows_; }

Q_SIGNALS:
    // A search on its thread could not be computed: the model's message.
    void Failed(const QString& message);

    // The search (all its wires) has ended with a result.
    void Finished();

    // Turn by turn was pressed: the coil to wind, for the Turns page.
    void CheckTurns(double N, double D0, double d, double p, double a, double L_target);

private:
    void SetBusy(bool busy);
    void ShowProgress();
    void ShowRows(char32_t separator);
    const coil::SearchRecord* ToWind() const;

    std::vector<coil::SearchRecord> rows_;
    std::vector<std::optional<coil::FrequencyReport>> atFrequencies_;  // each row's coil to wind, if asked
    std::shared_ptr<Run> run_;  // the search running, if any
    double woundSteps_;
    QTimer* progressTimer_;
    QLineEdit* ebSP_N;
    QLineEdit* ebSP_D0;
    QLineEdit* ebSP_a;
    QLineEdit* ebSP_L;
    QLineEdit* ebSP_length;
    QLineEdit* ebSP_d;
    QComboBox* cbSP_wire;
    QLineEdit* ebSP_p;
    QLineEdit* ebSP_maxOuter;
    QLineEdit* ebSP_maxR;
    QLineEdit* ebSP_maxW;
    QComboBox* cbSP_objective;
    QLineEdit* ebSP_at;
    QLineEdit* ebSP_T;
    QLineEdit* ebSP_f;
    QComboBox* cbSP_style;
    QPushButton* btnSP_Search;
    QPushButton* btnSP_Stop;
    QProgressBar* pbSP_Progress;
    QLabel* lblSP_Progress;
    QPlainTextEdit* memSP_Result;
    QFormLayout* woundForm_;
    QPushButton* btnSP_Turns;
};

// The page in a window of its own, which can be resized: the table of a
// wire sweep is wide. Closing it ends a running search.
class SearchWindow : public QWidget {
    Q_OBJECT
public:
    SearchWindow(SearchPage* page, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SearchPage* page_;
};

}  // namespace forms
