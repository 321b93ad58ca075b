// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

namespace {

// A timer looks for an active modal widget every 5 ms. This works while a box blocks the action in
// Expect, because the box's own event loop still delivers timer events, so Poll runs inside that
// call and fills the list Expect returns.
constexpr int kLeftOpenMs = 10'000;  // a handled box still up after this was never closed

void CloseBox(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

}  // namespace

ModalBoxWatcher::ModalBoxWatcher() {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::Poll);
    timer_.start(5);
}

std::vector<SeenBox> ModalBoxWatcher::Expect(const std::function<void()>& action, const OnOpen& onOpen) {
    seen_.clear();
    expecting_ = true;
    onOpen_ = onOpen;
    action();
    expecting_ = false;
    onOpen_ = {};
    // Leaves the list in an unspecified state, which the clear at the next call puts right.
    return std::move(seen_);
}

QStringList ModalBoxWatcher::TakeUnexpected() { return std::exchange(unexpected_, {}); }

void ModalBoxWatcher::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return;
    }
    // The guarded pointer turns null when its box is destroyed, so a new box at the same address
    // is not taken for the old one.
    if (modal == handled_) {
        if (handledFor_.hasExpired(kLeftOpenMs)) {
            unexpected_ << "left open: " + modal->windowTitle();
            CloseBox(modal);
        }
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!expecting_) {
        unexpected_ << (box != nullptr ? box->text() : modal->windowTitle());
        CloseBox(modal);
        return;
    }
    // Set before the wait below, which processes events: a nested Poll would otherwise handle this
    // box a second time.
    handled_ = modal;
    handledFor_.start();
    // Keys that act through shortcuts need the box to be the active window.
    if (!QTest::qWaitForWindowActive(modal)) {
        unexpected_ << "never active: " + modal->windowTitle();
    }
    SeenBox seen{modal->windowTitle(), {}, {}, QMessageBox::NoIcon, 0};
    if (box != nullptr) {
        seen.text = box->text();
        seen.detail = box->informativeText();
        seen.icon = box->icon();
        seen.buttonCount = static_cast<int>(box->buttons().size());
    }
    seen_.push_back(seen);
    if (onOpen_) {
        onOpen_(*modal);
    } else if (box != nullptr) {
        box->button(QMessageBox::Ok)->click();
    }
}
