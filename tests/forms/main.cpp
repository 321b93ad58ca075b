// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every window test suite in one application object, as the program
// has one.

#include "app/HelvaneApplication.h"

int RunFrmMainTest(int argc, char** argv);
int RunOptimalPageTest(int argc, char** argv);
int RunAboutBoxTest(int argc, char** argv);
int RunHostileInputTest(int argc, char** argv);
int RunTurnCheckPageTest(int argc, char** argv);
int RunSearchPageTest(int argc, char** argv);

int main(int argc, char** argv) {
    THelvaneApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    int failures = 0;
    for (auto* suite : {RunFrmMainTest, RunOptimalPageTest, RunAboutBoxTest, RunHostileInputTest, RunTurnCheckPageTest,
                        RunSearchPageTest}) {
        failures += suite(argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
