// SPDX-License-Identifier: GPL-3.0-or-later
// The user's data folder, where the ".mus" association goes: never the root's when HOME is
// not set.
#include "association.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

// Checks that TAssociation::DataHome() falls back to the home folder of the password database when
// HOME is unset or "/", and follows HOME otherwise. It changes the environment of the running
// process, so a guard puts it back.
class TDataHomeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutHomeItIsThePasswordDatabasesHome()
    {
        const passwd* entry = ::getpwuid(::geteuid());
        const QString listed
            = entry && entry->pw_dir ? QDir::cleanPath(QFile::decodeName(entry->pw_dir)) : QString();
        if (listed.isEmpty() || listed == QStringLiteral("/"))
            QSKIP("this user has no home folder in the password database");
        const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
        // Runs on each way out, also when a failed QCOMPARE returns early. A null value means the
        // variable was not set, which differs from set but empty.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (oldData.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", oldData);
        });
        qunsetenv("XDG_DATA_HOME");
        // The null array stands for an unset HOME, the second for the root folder.
        for (const QByteArray& home : { QByteArray(), QByteArray("/") }) {
            if (home.isNull())
                qunsetenv("HOME");
            else
                qputenv("HOME", home);
            QCOMPARE(TAssociation::DataHome(), listed + QStringLiteral("/.local/share"));
        }
        qputenv("HOME", "/home/someone");
        QCOMPARE(TAssociation::DataHome(), QStringLiteral("/home/someone/.local/share"));
    }
};

QTEST_GUILESS_MAIN(TDataHomeTest)
#include "datahome_test.moc"
