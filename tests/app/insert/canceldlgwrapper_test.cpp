// SPDX-License-Identifier: GPL-3.0-or-later
// The modeless cancel box: what it disables, what it enables again, and its Cancel.
#include "canceldialog.h"
#include "canceldlgwrapper.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Drives a small cancel box first on its own and then through the wrapper that shows it over other
// windows. The first two tests look at the box's fixed look and at what closing it reports. The
// third runs once for each row of modality_data and takes the wrapper through Show, two cancel
// presses, Hide, a second Show and destruction. After these steps it compares which of three plain
// windows are enabled, so disabling and restoring are checked as a pair.
class TCancelDlgWrapperTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxAsDesigned()
    {
        TCancelDialog box;
        QCOMPARE(box.size(), QSize(228, 85));
        QCOMPARE(box.font().pixelSize(), 11);
        QVERIFY(box.font().bold());
        QCOMPARE(box.MessageLabel()->geometry(), QRect(9, 8, 207, 26));
        QCOMPARE(box.MessageLabel()->font().pixelSize(), 11);
        QCOMPARE(box.CancelBtn()->pos(), QPoint(76, 50));
        QCOMPARE(box.CancelBtn()->text(), QStringLiteral("Cancel"));
    }

    // Neither resized nor maximised; closing it from its title bar cancels like its button.
    void boxKeepsItsSizeAndCloseCancels()
    {
        TCancelDialog box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(box.minimumSize(), QSize(228, 85));
        QCOMPARE(box.maximumSize(), QSize(228, 85));
        // Minimum and maximum size are equal, so Qt clamps the requested 400 x 300 back to 228 x
        // 85.
        box.resize(400, 300);
        QCOMPARE(box.size(), QSize(228, 85));
        QSignalSpy cancelled(&box, &TCancelDialog::CancelPressed);
        box.close();
        QCOMPARE(cancelled.size(), 1);
    }

    void modality_data()
    {
        QTest::addColumn<int>("modality");
        QTest::addColumn<bool>("ownerDisabled");
        QTest::addColumn<bool>("otherDisabled");
        QTest::newRow("none") << int(mdNone) << false << false;
        QTest::newRow("parent") << int(mdParent) << true << false;
        QTest::newRow("application") << int(mdApplication) << true << true;
    }
    void modality()
    {
        QFETCH(int, modality);
        QFETCH(bool, ownerDisabled);
        QFETCH(bool, otherDisabled);
        QWidget owner;
        QWidget other;
        // Disabled before the wrapper sees it. A Hide that simply enabled the windows it finds
        // would switch this one on too, which the check after Hide would catch.
        QWidget alreadyOff;
        alreadyOff.setEnabled(false);
        owner.show();
        other.show();
        alreadyOff.show();
        int cancels = 0;
        {
            // The inner scope ends the wrapper's life before the last two checks, while owner and
            // other live on.
            TCancelDlgWrapper wrapper(&owner);
            wrapper.Modality = TModality(modality);
            connect(&wrapper, &TCancelDlgWrapper::CancelPressed, &owner, [&cancels] { ++cancels; });
            wrapper.Show(QStringLiteral("Printing..."));
            QVERIFY(wrapper.Dialog());
            QVERIFY(wrapper.Dialog()->isVisible());
            QVERIFY(wrapper.Dialog()->isEnabled());
            QCOMPARE(wrapper.Dialog()->MessageLabel()->text(), QStringLiteral("Printing..."));
            QCOMPARE(wrapper.Dialog()->windowTitle(), QStringLiteral("Korvander"));
            QCOMPARE(!owner.isEnabled(), ownerDisabled);
            QCOMPARE(!other.isEnabled(), otherDisabled);
            wrapper.Dialog()->CancelBtn()->click();
            // Escape goes to the box itself and must report just as the button did: one click and
            // one key press make the count of 2.
            QTest::keyClick(wrapper.Dialog(), Qt::Key_Escape);
            QCOMPARE(cancels, 2);
            // Pressing Cancel only reports; the box stays until the work is over.
            QVERIFY(wrapper.Dialog());
            wrapper.Hide();
            QVERIFY(!wrapper.Dialog());
            QVERIFY(owner.isEnabled());
            QVERIFY(other.isEnabled());
            // A window that was disabled before stays disabled.
            QVERIFY(!alreadyOff.isEnabled());
            // Leaves the box up at the end of the scope, so that the destructor has disabled
            // windows to restore.
            wrapper.Show(QStringLiteral("Again"));
        }
        // Destroying the wrapper while it shows enables everything again.
        QVERIFY(owner.isEnabled());
        QVERIFY(other.isEnabled());
    }
};

QTEST_MAIN(TCancelDlgWrapperTest)
#include "canceldlgwrapper_test.moc"
