// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's printout: the title, the card, the plot as the window
// draws it, and the table, on as many A4 pages as they take.

#include <QIODevice>
#include <QString>
#include <QStringList>

class QWidget;

namespace forms {

// Writes the document to device, open for writing; returns false where the
// PDF could not be drawn. The plot is left out where plot is null.
bool WriteDesignPdf(QIODevice& device, const QString& title, const QStringList& card, QWidget* plot,
                    const QStringList& table);

}  // namespace forms
