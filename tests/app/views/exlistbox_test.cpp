// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-list box's change event: emitted once for each new selected index, however the
// selection was made (a click, a key, or code, which the next paint catches), and not for an
// index set silently or a press of another button than the left one.
#include "exlistbox.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class TExListBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TExListBox> FList;

    QPoint CentreOf(int row) const { return FList->visualItemRect(FList->item(row)).center(); }

private Q_SLOTS:
    void init()
    {
        FList = std::make_unique<TExListBox>();
        for (const char* text : {"Blue", "Court and Spark", "Hejira"})
            FList->AddItem(QLatin1String(text), nullptr);
        FList->resize(200, 120);
        FList->show();
        QVERIFY(QTest::qWaitForWindowExposed(FList.get()));
        FList->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FList.get()));
    }
    void cleanup() { FList.reset(); }

    void aSelectionByCodeIsToldAtTheNextPaint()
    {
        QSignalSpy changed(FList.get(), &TExListBox::Changed);
        FList->SetItemIndex(1);
        FList->viewport()->repaint();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(FList->LastIndex(), 1);
        // Nothing new: nothing told.
        FList->viewport()->repaint();
        QCOMPARE(changed.count(), 1);
        // Set silently: taken as seen.
        FList->SetItemIndexSilently(2);
        FList->viewport()->repaint();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(FList->LastIndex(), 2);
    }

    void clicksAndKeysAreToldAtOnce()
    {
        FList->SetItemIndexSilently(0);
        QSignalSpy changed(FList.get(), &TExListBox::Changed);
        QTest::keyClick(FList.get(), Qt::Key_Down);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(FList->ItemIndex(), 1);
        QTest::mouseClick(FList->viewport(), Qt::LeftButton, {}, CentreOf(2));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(FList->ItemIndex(), 2);
        // A click on the entry already chosen changes nothing.
        QTest::mouseClick(FList->viewport(), Qt::LeftButton, {}, CentreOf(2));
        QCOMPARE(changed.count(), 2);
        // The right button is for the menu: the selection stays.
        QTest::mouseClick(FList->viewport(), Qt::RightButton, {}, CentreOf(0));
        QCOMPARE(FList->ItemIndex(), 2);
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_MAIN(TExListBoxTest)
#include "exlistbox_test.moc"
