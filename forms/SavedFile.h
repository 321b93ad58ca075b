// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saving what a window shows: the dialog that asks where, and a file
// written whole or not at all, so a failed save leaves an older file as it
// was.

#include <QFileDialog>
#include <QSaveFile>
#include <QString>

#include <string>

#include "coil/arithmetic/Error.h"

namespace forms {

enum class SavedFormat { kCsv, kJson, kPdf };

// Asks where to save, offering baseName with the format's extension; empty
// where the user cancelled.
inline QString AskSavePath(QWidget* parent, SavedFormat format, const QString& what, const QString& baseName) {
    const QString name = format == SavedFormat::kCsv ? QStringLiteral("CSV")
                         : format == SavedFormat::kJson ? QStringLiteral("JSON")
                                                        : QStringLiteral("PDF");
    const QString extension = name.toLower();
    return QFileDialog::getSaveFileName(parent, "Save " + what + " as " + name, baseName + "." + extension,
                                        name + " files (*." + extension + ")");
}

// Writes path through write(file), which returns false where it failed;
// raises coil::Error naming the path where the file could not be written.
template <class Write>
void SaveWhole(const QString& path, Write&& write) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && write(file);
    if (!written || !file.commit()) {
        throw coil::Error("The results could not be saved to '" + path.toStdString() +
                          "': " + file.errorString().toStdString());
    }
}

// A text written whole.
inline bool WriteText(QIODevice& device, const std::string& text) {
    return device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

}  // namespace forms
