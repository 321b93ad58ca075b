// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads and closes the modal boxes a test expects. A modal box that no test
// expected is recorded and closed too, so that the test fails instead of
// blocking forever.

#include <QMessageBox>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

struct SeenBox {
    QString title;
    QString text;  // a message box's text
    QString detail;  // its informative text, on a line under the text
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

class ModalBoxWatcher : public QObject {
public:
    using OnOpen = std::function<void(QWidget& box)>;

    ModalBoxWatcher();

    // Runs action and returns the boxes that opened while it ran. Each box is
    // handed to onOpen once, which must close it (sooner or later); without
    // onOpen a message box is closed by its OK button.
    std::vector<SeenBox> Expect(const std::function<void()>& action, const OnOpen& onOpen = {});

    // Texts of boxes that opened while no test expected any.
    QStringList TakeUnexpected();

private:
    void Poll();

    QTimer timer_;
    bool expecting_ = false;
    OnOpen onOpen_;
    QPointer<QWidget> handled_;
    QElapsedTimer handledFor_;
    std::vector<SeenBox> seen_;
    QStringList unexpected_;
};
