// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application object: the title "Helvane" that names the task bar entry
// and captions every box, the top-level error box, the plain message box and
// the processing of pending events on request.

#include <QApplication>

#include "forms/AppShell.h"

class THelvaneApplication : public QApplication, public forms::AppShell {
public:
    static inline const QString kTitle = QStringLiteral("Helvane");

    THelvaneApplication(int& argc, char** argv);

    void HandleException(std::exception_ptr error) override;
    void ShowMessage(const QString& text, const QString& detail) override;
    void ProcessMessages() override;

    // The error box, with the closing period added to the message.
    void ShowErrorBox(const QString& message);
};
