// SPDX-License-Identifier: GPL-3.0-or-later
// Creates the database component the way the program does and prints where the library
// came from, so a test can run it with a chosen folder, current directory and environment.
#include "korvanderdb.h"

#include "exceptions.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        TKorvanderDB db;
        std::printf("loaded %s\n", db.LibraryFile().toLocal8Bit().constData());
        return 0;
    } catch (const EMissingMethod& e) {
        std::printf("%s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
}
