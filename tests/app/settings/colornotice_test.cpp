// SPDX-License-Identifier: GPL-3.0-or-later
#include "colornotice.h"
#include "korvandini.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Checks a notice's wording and size, what a screen reader gets, when the notice is due and how
// its check box is remembered. ShouldShow decides from the colour depth and a stored value;
// accepting the notice with the box checked stores that value, and later calls then answer no. The
// two meet only in the ini file, so init gives each test and data row a new settings folder,
// without which one row's choice would hide the notice in the next.
class TColorNoticeTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;

private Q_SLOTS:
    void init()
    {
        FDir.reset(new QTemporaryDir);
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    void designedTexts()
    {
        TColorNotice notice;
        QCOMPARE(notice.windowTitle(), QStringLiteral("Color Notice"));
        QCOMPARE(notice.size(), QSize(400, 222));
        QCOMPARE(notice.DoNotShow()->text(), QStringLiteral("&Do not show this notice again."));
        QVERIFY(notice.Memo()->isReadOnly());
        // toPlainText gives only real line breaks, not those from wrapping, so the five lines are
        // part of the text itself.
        const QStringList lines = notice.Memo()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        // The space at the end matters: the window's description is this text with the breaks
        // removed, and the words would otherwise run together.
        QCOMPARE(lines.first(), QStringLiteral("Your display driver handles more than 256 colors. As a "));
        QCOMPARE(lines.last(), QStringLiteral("the problem."));
    }

    // A screen reader, which does not stop on the memo, reads the notice with the window.
    void noticeIsReadWithTheWindow()
    {
        TColorNotice notice;
        // Qt owns the interface, so it is not deleted here.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&notice);
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Description),
                 notice.Memo()->toPlainText().remove(QLatin1Char('\n')));
        // This phrase spans the first line break, so it is found only if the lines were joined
        // properly.
        QVERIFY(window->text(QAccessible::Description).contains(QStringLiteral("As a result, some of the icons")));
    }

    void shouldShow_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no key
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("shown");
        QTest::newRow("16 bits, no key") << QString() << 16 << true;
        QTest::newRow("24 bits, zero") << QStringLiteral("0") << 24 << true;
        // 8 bits are exactly 256 colours, the highest depth that needs no notice.
        QTest::newRow("256 colours") << QString() << 8 << false;
        QTest::newRow("16 colours") << QString() << 4 << false;
        QTest::newRow("16 bits, do not display") << QStringLiteral("1") << 16 << false;
        QTest::newRow("32 bits, any non-zero") << QStringLiteral("7") << 32 << false;
    }
    void shouldShow()
    {
        QFETCH(QString, stored);
        QFETCH(int, depth);
        QFETCH(bool, shown);
        // Rows without a stored value write nothing, which tests the default for a missing key.
        if (!stored.isEmpty()) {
            TKorvandIni ini;
            QVERIFY(ini.WriteString(QStringLiteral("ColorNotice"), QStringLiteral("DoNotDisplay"), stored));
        }
        QCOMPARE(TColorNotice::ShouldShow(depth), shown);
    }

    // With the mouse, or with Alt+D and Enter.
    void okRemembersOnlyWhenChecked_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("checked") << true << false;
        QTest::newRow("unchecked") << false << false;
        QTest::newRow("checked with Alt+D, Enter") << true << true;
        QTest::newRow("Enter alone") << false << true;
    }
    void okRemembersOnlyWhenChecked()
    {
        QFETCH(bool, checked);
        QFETCH(bool, keyboard);
        // With nothing stored the notice is due, so a change seen at the end comes from this
        // dialog.
        QVERIFY(TColorNotice::ShouldShow(16));
        {
            TColorNotice notice;
            notice.show();
            if (keyboard) {
                // Without an active window there may be no focus widget, and the Return key below
                // is sent to it.
                QVERIFY(QTest::qWaitForWindowActive(&notice));
                if (checked)
                    QTest::keyClick(&notice, Qt::Key_D, Qt::AltModifier);
                QTRY_COMPARE(notice.DoNotShow()->isChecked(), checked);
                // Sent to whatever has the focus, as a real key press would be; after Alt+D,
                // Return must still close the notice.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTRY_VERIFY(!notice.isVisible());
            } else {
                notice.DoNotShow()->setChecked(checked);
                QTest::mouseClick(notice.OKBtn(), Qt::LeftButton);
            }
            // Leaving the box unchecked is no refusal: the result is Accepted either way.
            QCOMPARE(notice.result(), int(QDialog::Accepted));
        }
        TKorvandIni ini;
        // Unchecked, the key must be absent altogether, not stored as zero.
        QCOMPARE(ini.ValueExists(QStringLiteral("ColorNotice"), QStringLiteral("DoNotDisplay")), checked);
        QCOMPARE(TColorNotice::ShouldShow(16), !checked);
    }
};

QTEST_MAIN(TColorNoticeTest)
#include "colornotice_test.moc"
