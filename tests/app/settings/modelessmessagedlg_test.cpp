// SPDX-License-Identifier: GPL-3.0-or-later
#include "modelessmessagedlg.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Checks the message dialog's fixed layout, how it grows with its text, what a screen reader is
// told and how it closes. Each test builds its own dialog, so nothing carries over between them.
// The layout and text tests never show the dialog, so SetText has to lay it out at once. The
// closing tests show it first, act on the OK button and then read result() from the hidden dialog.
class TModelessMessageDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designedWindow()
    {
        TModelessMessageDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Korvander for Windows"));
        QCOMPARE(dlg.size(), QSize(427, 111));
        QCOMPARE(dlg.Image1()->geometry(), QRect(12, 18, 32, 32));
        QVERIFY(!dlg.Image1()->pixmap().isNull());
        QCOMPARE(dlg.MessageText()->geometry(), QRect(63, 21, 341, 34));
        QCOMPARE(dlg.OKBtn()->geometry(), QRect(169, 66, 89, 33));
    }

    void shortTextKeepsDesignLongTextGrows()
    {
        TModelessMessageDlg dlg;
        dlg.SetText(QStringLiteral("Unable to open file."));
        QCOMPARE(dlg.MessageText()->text(), QStringLiteral("Unable to open file."));
        QCOMPARE(dlg.size(), QSize(427, 111));

        const QString longText = QStringLiteral("Unable to open the file /home/someone/a/very/long/folder/name/"
                                                "that/goes/on/and/on/and/on/and/on/tapes.mus because it is "
                                                "damaged beyond repair and cannot be read any more.");
        dlg.SetText(longText);
        QCOMPARE(dlg.MessageText()->text(), longText);
        QVERIFY(dlg.height() > 111);
        // The label keeps the designed width of 341, so heightForWidth(341) is the height the
        // wrapped text needs. A lower label would cut off its last lines.
        QVERIFY(dlg.MessageText()->height() >= dlg.MessageText()->heightForWidth(341));
        // The button stays below the text.
        QVERIFY(dlg.OKBtn()->y() >= dlg.MessageText()->geometry().bottom());
        // bottom() is the last pixel row inside the button, so it must be strictly less than the
        // height for the whole button to fit in the window.
        QVERIFY(dlg.OKBtn()->geometry().bottom() < dlg.height());
    }

    // A screen reader reads the message with the window, as it does a message box's.
    void messageIsReadWithTheWindow()
    {
        TModelessMessageDlg dlg;
        // The interface is fetched before any text is set and asked again after the second
        // SetText, so the description has to follow the current text.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dlg);
        QVERIFY(window);
        dlg.SetText(QStringLiteral("Unable to open file."));
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Korvander for Windows"));
        QCOMPARE(window->text(QAccessible::Description), QStringLiteral("Unable to open file."));
        dlg.SetText(QStringLiteral("The file is damaged."));
        QCOMPARE(window->text(QAccessible::Description), QStringLiteral("The file is damaged."));
    }

    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Space on OK") << int(Qt::Key_Space) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void keysClose()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        TModelessMessageDlg dlg;
        dlg.SetText(QStringLiteral("Unable to open file."));
        dlg.show();
        // Keyboard focus is settled only once the window is active, so the focus check below has
        // to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), dlg.OKBtn());
        // The button does not use Escape itself, so that key travels on to the dialog, which
        // rejects. Return and Space end up as a press of OK.
        QTest::keyClick(dlg.OKBtn(), Qt::Key(key));
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), result);
    }

    void okCloses()
    {
        TModelessMessageDlg dlg;
        dlg.show();
        QTest::mouseClick(dlg.OKBtn(), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TModelessMessageDlgTest)
#include "modelessmessagedlg_test.moc"
