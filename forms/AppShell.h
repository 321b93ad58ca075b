// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows need of the application object: the error box, the plain
// message box and the processing of pending events. The program's
// application object implements it; the windows hold a reference to it.
//
// Every event handler of the windows is entered through Dispatch(), the one
// place that catches what a handler raises. No exception unwinds through
// Qt's own code: the error box shows it and the program goes on.

#include <QString>

#include <exception>
#include <utility>

namespace forms {

class AppShell {
public:
    virtual ~AppShell() = default;

    // The error box for an exception that escaped a handler.
    virtual void HandleException(std::exception_ptr error) = 0;
    // The plain modal message box, captioned with the application title;
    // a detail, if any, stands on a line of its own under the text.
    virtual void ShowMessage(const QString& text, const QString& detail) = 0;
    // Lets the event loop handle what is pending, from inside a handler.
    virtual void ProcessMessages() = 0;

    template <class Handler>
    void Dispatch(Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }
};

}  // namespace forms
