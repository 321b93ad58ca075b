// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the diagram panel, the page control with the optimal
// coil page (index 0) and the inductance page (index 1), the menu, the
// keyboard actions and the status strip. Its handlers read the fields
// through the number reader, call the coil model and show the results.

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "coil/text/InputCheck.h"
#include "forms/TypedCoil.h"


class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace coil {
struct SearchRecord;
}

namespace Ui {
class TfrmMain;
}

namespace forms {

class AppShell;
class DesignerWindow;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(AppShell& app, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The decimal separator that reader and writer use now.
    char32_t DecimalSeparator() const { return decimalSeparator_; }

    // Handlers, each entered through AppShell::Dispatch.
    void actExitExecute();
    void actInductanceExecute();
    void actOptimalSolenoidExecute();
    void About1Click();
    void btnCalculateInductanceClick();
    void btnCalculateOptimalClick();
    void btnClearClick();
    void cbLimitLengthClick();
    void actDesignThisExecute();
    void btnStopClick();
    void actCopyLogExecute();
    void actSaveCsvExecute();
    void actSaveJsonExecute();
    void actSavePdfExecute();

    // The runs in the log as CSV (helvane-cli's columns, a row per coil
    // found), as JSON (the same columns as keys) or printed to PDF (the
    // diagram, then each run's inputs and report), written to path;
    // raises coil::Error where the file cannot be written.
    enum class LogFormat { kCsv, kJson, kPdf };
    void SaveRuns(const QString& path, LogFormat format) const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Connects a signal to a handler through the application's Dispatch.
    template <class Sender, class Signal>
    void Bind(Sender* sender, Signal signal, void (TfrmMain::*handler)());

    void NameFieldsAfterTheirLabels();
    void ApplyColours();
    void ReadDecimalSeparator();
    void WriteDefaultsWithSeparator(char32_t from, char32_t to);
    void PressDefaultButton();
    void FixClientSize(bool fixed);
    void FitTheScreen();
    double ReadField(const QLineEdit* field, coil::Quantity quantity) const;
    TypedCoil ReadInductanceFields() const;
    std::pair<coil::CoilSearchInput, std::string> ReadOptimalFields() const;
    void AppendLogLine(const QString& line);
    void AddMenus();
    void SaveRunsAs(LogFormat format);
    void ShowProgressText(std::int64_t elapsedMs);

    AppShell& app_;
    std::unique_ptr<Ui::TfrmMain> ui;
    DesignerWindow* designer_ = nullptr;  // a window of its own
    QAction* actDesigner_ = nullptr;
    QAction* actDesignThis_ = nullptr;
    QAction* actStop_ = nullptr;   // Escape during a search
    QScrollArea* scroller_ = nullptr;  // holds the pages on a screen too small for them
    char32_t decimalSeparator_ = U'.';
    std::vector<std::pair<QLineEdit*, QString>> defaults_;  // each field's built-in text, with "."
    bool shown_ = false;
    bool searching_ = false;       // a search runs, with handlers nested in it
    bool stopRequested_ = false;   // the search ends at its next pair
    bool closeRequested_ = false;  // the window closes when the search has ended
    std::vector<coil::SearchRecord> runs_;  // each run the log shows, for its exports
    QLabel* progressText_ = nullptr;  // the search's percentage and time left
    QAction* actSaveCsv_ = nullptr;
    QAction* actSaveJson_ = nullptr;
    QAction* actSavePdf_ = nullptr;
};

}  // namespace forms
