// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pages built in code share: their compact forms of named fields,
// and the core's lines as a text box's text.

#include <QFormLayout>
#include <QLineEdit>
#include <QString>

#include <string>
#include <vector>

namespace forms {

// A form on parent with the pages' tight spacing.
inline QFormLayout* CompactForm(QWidget* parent) {
    auto* form = new QFormLayout(parent);
    form->setVerticalSpacing(1);
    form->setContentsMargins(6, 2, 6, 4);
    return form;
}

// A field as a row of the form: its object and accessible names, its
// built-in text, its tooltip and the text it shows while empty.
inline QLineEdit* AddField(QFormLayout* form, const QString& name, const QString& label,
                           const QString& accessibleName, const QString& text, const QString& tip,
                           const QString& placeholder = {}) {
    auto* field = new QLineEdit(text);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setToolTip(tip);
    field->setPlaceholderText(placeholder);
    form->addRow(label, field);
    return field;
}

// The lines, each ended by a line break.
inline QString LinesText(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        text += QString::fromStdString(line) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace forms
