#pragma once

// Reads and closes the modal boxes a test expects. A modal box that no test
// expected is recorded and closed too, so that the test fails instead of
// blocking forever.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher();

    // Runs action and returns the boxes that opened while it ran, each
    // closed by its OK button (or with onOpen, by whatever it does).
    std::vector<SeenBox> Expect(const std::function<void()>& action,
                                const std::function<void(QMessageBox&)>& onOpen = {});

    // Texts of boxes that opened while no test expected any.
    QStringList TakeUnexpected();

private:
    void Poll();

    QTimer timer_;
    bool expecting_ = false;
    std::function<void(QMessageBox&)> onOpen_;
    std::vector<SeenBox> seen_;
    QStringList unexpected_;
};
