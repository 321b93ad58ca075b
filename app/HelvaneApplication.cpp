// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelvaneApplication.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <exception>

#include "coil/arithmetic/Error.h"
#include "forms/SvgPicture.h"

THelvaneApplication::THelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("helvane"));
    setApplicationDisplayName(kTitle);
    setApplicationVersion(QStringLiteral(HELVANE_VERSION));
    setDesktopFileName(QStringLiteral("org.example.helvane.Helvane"));  // matches the window to its desktop entry
    setWindowIcon(forms::SvgIcon(QStringLiteral(":/helvane/icons/hicolor/scalable/apps/org.example.helvane.Helvane.svg")));
}

void THelvaneApplication::HandleException(std::exception_ptr error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    ShowErrorBox(message);
}

void THelvaneApplication::ShowErrorBox(const QString& message) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QString text = QString::fromStdString(coil::WithClosingPeriod(message.toStdString()));
    QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);  // a typed text is shown as typed, never as markup
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void THelvaneApplication::ShowMessage(const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok);
    box.setInformativeText(detail);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void THelvaneApplication::ProcessMessages() { processEvents(QEventLoop::AllEvents); }
