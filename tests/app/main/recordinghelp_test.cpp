// SPDX-License-Identifier: GPL-3.0-or-later
// The recording window's help: F1 there shows the page on recording a side, and every button
// and choice of the window is a keyword of the index that leads to it.
#include "helpcontext.h"
#include "helpwindow.h"
#include "recordsidewindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>

// Ties the recording window to its help page in both directions. The help context of the window
// gives the page, and the captions gathered from the live window are then looked up as keywords
// that must lead back to it, so a new button or labelled field without an index entry fails the
// test.
class TRecordingHelpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowHasItsPage()
    {
        QTemporaryDir config;
        qputenv("KORVANDER_CONFIG_DIR", config.path().toLocal8Bit());
        TRecordSideWindow window(nullptr);
        THelpWindow help;
        // The button must give the same context as its window, so help asked for from the button
        // opens the same page.
        const int context = HelpContextOf(window.findChild<QPushButton*>(QStringLiteral("StartButton")));
        QCOMPARE(context, HelpContextOf(&window));
        const QString page = help.FileForContext(context);
        QCOMPARE(page, QStringLiteral("recording.html"));
        help.ShowContext(context);
        QCOMPARE(help.Browser()->documentTitle(), QStringLiteral("Recording a side"));

        QStringList names;
        for (const QPushButton* b : window.findChildren<QPushButton*>())
            names.append(b->text());
        for (const QLabel* l : window.findChildren<QLabel*>())
            if (l->buddy())
                names.append(l->text());
        // Keeps the loop below from passing because it found hardly any captions.
        QVERIFY(names.size() >= 8);
        QStringList missing;
        for (QString name : names) {
            // Keywords have neither key marker nor colon, so "&Name:" would be looked up as
            // "Name".
            name.remove(QLatin1Char('&'));
            if (name.endsWith(QLatin1Char(':')))
                name.chop(1);
            if (!help.FilesForKeyword(name).contains(page) && name != QLatin1String("Help"))
                missing.append(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TRecordingHelpTest)
#include "recordinghelp_test.moc"
