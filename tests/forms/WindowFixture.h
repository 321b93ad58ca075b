// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh main window per test, with helpers to find its controls by name
// and to read the modal boxes it opens.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <clocale>
#include <cstring>
#include <memory>

#include "ModalBoxWatcher.h"
#include "app/HelvaneApplication.h"
#include "forms/frmMainU.h"

// Each test gets a new window, shown and active, with "." as the separator;
// a box that opened unasked fails the test.
class WindowFixture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(openWindow()); }

    void cleanup() {
        std::setlocale(LC_ALL, "");  // back to the suite's LANG, after inGerman()
        const QString unexpected = closeWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected box: " + unexpected));
    }

protected:
    std::unique_ptr<forms::TfrmMain> window;
    ModalBoxWatcher boxes;

    static THelvaneApplication& app() { return *static_cast<THelvaneApplication*>(QCoreApplication::instance()); }

    bool openWindow(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates)) {
        QLocale::setDefault(locale);
        window = std::make_unique<forms::TfrmMain>(app());
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    // A new window in German, with the C library's conversions in German as
    // Qt's start-up sets them under LANG=de_DE.UTF-8 (printf writes "0,5");
    // false where this system has no de_DE.UTF-8, not even in LOCPATH.
    bool inGerman() {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr || std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::setlocale(LC_ALL, "");
            return false;
        }
        closeWindow();
        return openWindow(QLocale(QLocale::German, QLocale::Germany));
    }

    // The boxes that opened unasked, if any.
    QString closeWindow() {
        window.reset();
        return boxes.TakeUnexpected().join(" | ");
    }

    template <class T>
    T* find(const char* name) {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no widget named %s", name);
        }
        return widget;
    }
    QString text(const char* label) { return find<QLabel>(label)->text(); }
    void setField(const char* name, const QString& value) { find<QLineEdit>(name)->setText(value); }
    void click(const char* button) { QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton); }

    std::vector<SeenBox> clickExpectingBox(const char* button, const ModalBoxWatcher::OnOpen& onOpen = {}) {
        return boxes.Expect([&] { click(button); }, onOpen);
    }

    QStringList logLines() {
        const QString log = find<QPlainTextEdit>("Memo")->toPlainText();
        return log.isEmpty() ? QStringList() : log.split(QLatin1Char('\n'));
    }
};
