// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>

#include <unistd.h>

#include "cli/HelvaneCli.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("helvane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HELVANE_VERSION));
    return cli::Run(QCoreApplication::arguments(), stdout, stderr, isatty(STDERR_FILENO) == 1);
}
