// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every window test suite in one application object, as the program
// has one.

#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>

#include "app/HelvaneApplication.h"

int RunFrmMainTest(int argc, char** argv);
int RunOptimalPageTest(int argc, char** argv);
int RunAboutBoxTest(int argc, char** argv);
int RunHostileInputTest(int argc, char** argv);
int RunDesignerTest(int argc, char** argv);
int RunPlotPaneTest(int argc, char** argv);

int main(int argc, char** argv) {
    THelvaneApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    // The designer's settings in a folder of this run's own: never the
    // user's, and never another test's running beside it.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // HELVANE_TEST_SUITE names the one suite to run (ctest gives each its
    // own entry and timeout); without it, all of them.
    const struct {
        const char* name;
        int (*run)(int, char**);
    } suites[] = {{"frmMain", RunFrmMainTest},         {"OptimalPage", RunOptimalPageTest},
                  {"AboutBox", RunAboutBoxTest},       {"HostileInput", RunHostileInputTest},
                  {"Designer", RunDesignerTest},
                  {"PlotPane", RunPlotPaneTest}};
    const QByteArray only = qgetenv("HELVANE_TEST_SUITE");
    int failures = 0, ran = 0;
    for (const auto& suite : suites) {
        if (only.isEmpty() || only == suite.name) {
            failures += suite.run(argc, argv);
            ++ran;
        }
    }
    return failures == 0 && ran > 0 ? 0 : 1;
}
