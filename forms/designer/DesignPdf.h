// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's printout, on one A4 sheet where it fits: the title, what
// was asked, the whole table with the chosen row (and a row picked) marked
// in words, the card with each value beside its unit, and the plot drawn at
// one printed size whatever the window's. Nothing runs past the page's
// edge: the table's type shrinks to fit, down to a size still read, and
// past that its columns go in blocks, each with the wire again.

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <vector>

#include "coil/text/DesignReport.h"
#include "coil/text/PlotReport.h"

namespace forms {

struct DesignPrintout {
    QString title;
    QStringList asked;  // "L > (mH) 0.404", a field each
    coil::DesignTable table;
    int picked = -1;  // the table's row the card shows; -1 for the chosen one
    std::vector<coil::CardGroup> card;
    coil::PlotReport plot;  // no curves: no plot
    char32_t separator = U'.';
};

// Writes the document to device, open for writing; returns false where the
// PDF could not be drawn.
bool WriteDesignPdf(QIODevice& device, const DesignPrintout& printout);

// The table as the printout writes it: a first column of marks ("chosen",
// "picked"), "why not" left out (the printout lists it under the table),
// each column as wide as its widest cell, in blocks of at most `width`
// characters, each block starting with the marks and the wire.
std::vector<QStringList> PrintedTableBlocks(const coil::DesignTable& table, int picked, int width);

}  // namespace forms
