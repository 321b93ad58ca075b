#include "ModalBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

ModalBoxWatcher::ModalBoxWatcher() {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::Poll);
    timer_.start(10);
}

std::vector<SeenBox> ModalBoxWatcher::Expect(const std::function<void()>& action,
                                             const std::function<void(QMessageBox&)>& onOpen) {
    seen_.clear();
    expecting_ = true;
    onOpen_ = onOpen;
    action();
    expecting_ = false;
    onOpen_ = {};
    return std::move(seen_);
}

QStringList ModalBoxWatcher::TakeUnexpected() { return std::exchange(unexpected_, {}); }

void ModalBoxWatcher::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        unexpected_ << modal->windowTitle();
        modal->close();
        return;
    }
    if (!expecting_) {
        unexpected_ << box->text();
        box->done(0);
        return;
    }
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())});
    if (onOpen_) {
        onOpen_(*box);
    } else {
        box->button(QMessageBox::Ok)->click();
    }
}
