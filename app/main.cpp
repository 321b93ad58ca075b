// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelvaneApplication.h"
#include "forms/frmMainU.h"

int main(int argc, char** argv) {
    THelvaneApplication app(argc, argv);
    forms::TfrmMain frmMain(app);
    frmMain.show();
    app.exec();
    return 0;
}
