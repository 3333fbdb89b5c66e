// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"
#include "colornotice.h"
#include "databasefielddlg.h"
#include "finder.h"
#include "modelessmessagedlg.h"

#include <QTest>

#include <functional>
#include <memory>

using TMakeDialog = std::function<QDialog*()>;
// QTest carries row data in QVariants, so the factory type has to be known to the metatype system
// before it can be a column.
Q_DECLARE_METATYPE(TMakeDialog)

// The program's dialogs laid out for one size: the user can neither resize nor maximise
// them, and each keeps the size it was laid out for.
class TFixedSizeDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogsKeepTheirSize_data()
    {
        QTest::addColumn<TMakeDialog>("make");
        // An empty size: the size its layout asks for.
        QTest::addColumn<QSize>("designed");
        QTest::newRow("about box") << TMakeDialog([] { return new TAboutBox(nullptr); }) << QSize();
        QTest::newRow("colour notice") << TMakeDialog([] { return new TColorNotice; }) << QSize(400, 222);
        QTest::newRow("start-up message window")
            << TMakeDialog([] { return new TModelessMessageDlg; }) << QSize(427, 111);
        QTest::newRow("find") << TMakeDialog([] { return new TFindDialog; }) << QSize();
        QTest::newRow("database fields") << TMakeDialog([] { return new TDatabaseFieldDlg; }) << QSize(490, 303);
    }
    void dialogsKeepTheirSize()
    {
        QFETCH(TMakeDialog, make);
        QFETCH(QSize, designed);
        // The factory runs only when its own row does, and the dialog has no parent, so the
        // pointer deletes it even when a failed check returns early.
        const std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

        const QSize size = dialog->size();
        // QSize() is -1 by -1 and thus invalid, so the rows without a designed size are only
        // checked for being locked at the size they come up with.
        if (designed.isValid())
            QCOMPARE(size, designed);
        QCOMPARE(dialog->minimumSize(), size);
        QCOMPARE(dialog->maximumSize(), size);
        // Equal minimum and maximum sizes clamp every resize: a 427 by 111 window asked for 547 by
        // 191 stays 427 by 111. Halving then tries the lower bound.
        dialog->resize(size + QSize(120, 80));
        QCOMPARE(dialog->size(), size);
        dialog->resize(size / 2);
        QCOMPARE(dialog->size(), size);
    }
};

QTEST_MAIN(TFixedSizeDialogsTest)
#include "fixedsizedialogs_test.moc"
