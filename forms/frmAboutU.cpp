// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frmAboutU.h"

#include <QKeyEvent>
#include <QLabel>

#include "forms/SvgPicture.h"
#include "forms/WindowFont.h"
#include "ui_frmAboutU.h"

namespace forms {

TfrmAbout::TfrmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmAbout>()) {
    ui->setupUi(this);
    setFixedSize(401, 218);

    setFont(WindowFont());
    ui->Label1->setFont(WindowFont(48, true));
    ui->Label8->setFont(WindowFont(16, true));
    ui->Label2->setFont(WindowFont(13, true));
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != ui->Image1) {
            label->adjustSize();
        }
    }
    // The version and the licence under the heading, and where the source
    // is published: the address the build was given (HELVANE_SOURCE_URL),
    // or nothing where it was given none.
    auto* version = new QLabel(QStringLiteral("version " HELVANE_VERSION ", GPL-3.0-or-later"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setTextFormat(Qt::PlainText);
    version->move(103, 66);
    version->adjustSize();
    ui->Label3->setText(QStringLiteral(HELVANE_SOURCE_URL));
    ui->Label3->adjustSize();
    ui->Label3->setVisible(!ui->Label3->text().isEmpty());
    // No address to write to is published: the e-mail line stays empty.
    ui->Label9->hide();

    ui->Label1->setFixedHeight(56);
    // "free software" under the heading's right-hand end, overlapping its
    // box, and kept inside the box's right edge (that of the OK button).
    const int rightEdge = ui->Button1->geometry().right();
    if (ui->Label8->geometry().right() > rightEdge) {
        ui->Label8->move(rightEdge - ui->Label8->width(), ui->Label8->y());
    }
    ui->Label8->raise();

    // Yellow on nothing: the dialog's own colour shows around the figure.
    ui->Image1->setPixmap(SvgPicture(QStringLiteral(":/helvane/about.svg"), devicePixelRatioF()));
    ui->Image1->setFixedSize(ui->Image1->pixmap().deviceIndependentSize().toSize());

    ui->Button1->setFocus();
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmAbout::~TfrmAbout() = default;

namespace {

bool IsAltF4(const QKeyEvent* event) {
    return event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier;
}

}  // namespace

// Alt+F4 belongs to the box while it is up, not to the main window's Exit.
bool TfrmAbout::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsAltF4(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

// Alt+F4 closes the box as its close button does, also without a window
// manager to provide it. No button is bound to Escape: it does nothing here.
void TfrmAbout::keyPressEvent(QKeyEvent* event) {
    if (IsAltF4(event)) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace forms
