// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The coil designer: one resizable window for one coil at a time, its
// inputs (InputsPane), the results a wire a row (ResultsTable), the chosen
// coil's card with the trim after winding (CoilCard) and the coil against
// frequency (PlotPane). The window wires the panes, runs the search on a
// thread of its own, saves what it shows as helvane-cli writes it, prints
// it, and keeps its fields and geometry between starts.

#include <QMainWindow>

#include <memory>

#include "coil/text/SearchFiles.h"

class QAction;
class QScrollArea;
class QSettings;
class QSplitter;
class QTimer;

namespace forms {

class AppShell;
class CoilCard;
class InputsPane;
class PlotPane;
class ResultsTable;

class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    // One press of Search, shared with its thread (defined beside the window).
    struct Run;

    explicit DesignerWindow(AppShell& app, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // Shows the window, inside the screen, reading with the separator.
    void Open(char32_t decimalSeparator);
    // Opens with a search of the main window's optimal page, or with its
    // inductance page's coil (its own former, up to twice its turns, for
    // its formula's L).
    void OpenWithSearch(const coil::CoilSearchInput& in, const QString& wire, char32_t decimalSeparator);

    // Reads the fields and starts the search; raises coil::Error naming the
    // field where one does not read, before anything changes.
    void Search();
    // Ends a running search; the last result stays.
    void Stop();
    bool Searching() const { return run_ != nullptr; }

    // The run shown: the rows, and each one's coil to wind at the frequencies.
    const coil::SearchRun& Shown() const { return shown_; }

    // The files, as helvane-cli optimal writes them for the same inputs;
    // the PDF holds the card, the plot and the table. Raises coil::Error
    // where the file cannot be written.
    enum class FileFormat { kCsv, kJson, kPdf };
    void SaveTo(const QString& path, FileFormat format) const;

    // The steps the run's searches by whole turns may take together (the
    // core's budget unless set lower).
    void SetWoundSteps(double steps) { woundSteps_ = steps; }

Q_SIGNALS:
    // The search has ended with a result, and the plot of its coil is drawn.
    void Finished();
    void PlotDrawn();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRun(coil::SearchRun run);
    void ShowRow(int index);
    void PlotRow(int index);
    void SaveAs(FileFormat format);
    void CopyCard() const;
    void FitScreen();
    void Reflow();
    void SaveSettings() const;
    void RestoreSettings();

    AppShell& app_;
    char32_t separator_ = U'.';
    double woundSteps_;
    std::shared_ptr<Run> run_;  // the search running, if any
    int plotGeneration_ = 0;    // the plot awaited
    coil::SearchRun shown_;
    int picked_ = -1;           // the row the card shows
    QStringList askedShown_;    // the inputs of the run shown
    QTimer* progressTimer_;
    InputsPane* inputs_;
    ResultsTable* table_;
    CoilCard* card_;
    QScrollArea* cardScroll_;  // a new card starts at its top
    PlotPane* plot_;
    QScrollArea* scroller_;     // the panes, scrolled up and down
    QSplitter* rows_;     // the inputs over the results
    QSplitter* columns_;  // the table and the plot beside the card, or over it
    // The narrowest window (px) with the card beside the table and plot.
    static constexpr int kSideBySideResults = 760;
    QSplitter* results_;  // the table over the plot
    QAction* actSaveCsv_;
    QAction* actSaveJson_;
    QAction* actSavePdf_;
    QAction* actCopy_;
    bool restored_ = false;
};

}  // namespace forms
