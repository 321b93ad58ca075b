// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The results log printed to a PDF file: the coil diagram with its legend,
// then each run's inputs and results, on as many A4 pages as they take.

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

namespace forms {

// An A4 document at 300 dpi with 20 mm margins, titled and signed by the
// program; begins painter on it, false where it cannot be drawn.
bool BeginA4Pdf(QPdfWriter& writer, QPainter& painter, const QString& title);

// Writes the document to device, which must be open for writing: the
// title, the diagram with the legend's lines beside it, then the lines;
// returns false where the PDF could not be drawn.
bool WriteResultsPdf(QIODevice& device, const QString& title, const QStringList& legend, const QStringList& lines);

}  // namespace forms
