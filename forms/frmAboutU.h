// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The About box: the program's name, version and licence, where its source
// is published (the address the build was configured with, or nothing), its
// makers and the About picture, with one OK button. It holds nothing; each
// showing is a new instance.

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmAbout;
}

namespace forms {

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);
    ~TfrmAbout() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmAbout> ui;
};

}  // namespace forms
