// SPDX-License-Identifier: GPL-3.0-or-later
// The cassette insert window without a mouse: moving and removing songs with the keys of the
// lists, the Tab order, the tool buttons, the extra seconds spin box and a visible focus on
// every control that takes it.
#include "insertwindow.h"

#include "cassettelist.h"
#include "cassettesection.h"
#include "insertalbums.h"
#include "insertarranger.h"
#include "korvandini.h"
#include "korvanderdb.h"
#include "songarrangement.h"
#include "statusline.h"
#include "testdatabase.h"
#include "timeedit.h"
#include "timetext.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
QStringList Titles(const TCassetteList* list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t.append(list->item(i)->text());
    return t;
}

QStringList Split(const char* titles)
{
    return QString::fromLatin1(titles).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The control that has the focus: a spin box rather than its inner line edit.
QWidget* FocusedControl()
{
    QWidget* w = QApplication::focusWidget();
    if (w && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return w->parentWidget();
    return w;
}
} // namespace

class TInsertKeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FConfig;
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TKorvanderArtist> FArtist;
    // Nine songs of 100 s: on a tape of 10:00, three a side and three left over.
    std::unique_ptr<TKorvanderAlbum> FEven;
    // 100, 150, 50, 200 and 100 s: side 1 is full after C, side 2 after E.
    std::unique_ptr<TKorvanderAlbum> FUneven;

    TInsertWindow ShownWindow(TKorvanderAlbum* album = nullptr)
    {
        TInsertWindow w(std::make_unique<TCassetteInsert>(nullptr, new TInsertArranger(nullptr, 96, 768)));
        w->SetDataSource(FDB.get());
        w.TimeEdit->SetTime(600);
        w->TimeEditExit();
        if (album)
            w->SongArrangement()->AddMusic(album);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return TInsertWindow(nullptr);
        return w;
    }
    TCassetteList* List(const TInsertWindow& w, int list) const
    {
        return list == 1 ? w.Side1Flap : list == 2 ? w.Side2Flap : w.ExcessSongs;
    }
    // The objects of the Tab chain, from the first tool button on.
    static QStringList TabChain(bool mark)
    {
        QStringList chain = {QStringLiteral("OptimizeButton"),
                             QStringLiteral("RandomizeButton"),
                             QStringLiteral("PrintButton"),
                             QStringLiteral("HorizontalUpLayout"),
                             QStringLiteral("HorizontalDownLayout"),
                             QStringLiteral("VerticalUpLayout"),
                             QStringLiteral("VerticalDownLayout"),
                             QStringLiteral("BackgroundButton"),
                             QStringLiteral("TimeEdit"),
                             QStringLiteral("ExtraSongTime")};
        if (mark)
            chain.append(QStringLiteral("MarkButton"));
        chain << QStringLiteral("FrontFlap") << QStringLiteral("EdgeFlap") << QStringLiteral("Side1Flap")
              << QStringLiteral("Side2Flap") << QStringLiteral("ExcessSongs");
        return chain;
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
        FDB = NewTestDatabase();
        FArtist = TKorvanderArtist::CreateNew(FDB.get(), QStringLiteral("Various"));
        FEven = InsertAlbums::MakeEven(FDB.get(), FArtist.get(), QStringLiteral("Even"), QStringLiteral("S%1"), 9, 100);
        FUneven = InsertAlbums::Make(FDB.get(), FArtist.get(), QStringLiteral("Uneven"),
                                     {{"A", 100}, {"B", 150}, {"C", 50}, {"D", 200}, {"E", 100}});
    }
    void cleanup()
    {
        FEven.reset();
        FUneven.reset();
        FArtist.reset();
        if (FDB)
            FDB->NewDatabase();
        FDB.reset();
    }

    void ctrlArrowsMoveTheSelectedSong_data()
    {
        QTest::addColumn<bool>("uneven");
        QTest::addColumn<int>("list"); // 1, 2, or 0 for the excess songs
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QStringList>("side1");
        QTest::addColumn<QStringList>("side2");
        QTest::addColumn<QStringList>("excess");
        QTest::addColumn<int>("nowList");
        QTest::addColumn<int>("nowRow");
        const auto row = [](const char* name, bool uneven, int list, int at, bool up, bool moves, const char* s1,
                            const char* s2, const char* ex, int nowList, int nowRow) {
            QTest::newRow(name) << uneven << list << at << up << moves << Split(s1) << Split(s2) << Split(ex)
                                << nowList << nowRow;
        };
        row("down within side 1", false, 1, 0, false, true, "S2 S1 S3", "S4 S5 S6", "S7 S8 S9", 1, 1);
        row("up within side 2", false, 2, 2, true, true, "S1 S2 S3", "S4 S6 S5", "S7 S8 S9", 2, 1);
        row("end of side 1 to the top of side 2", false, 1, 2, false, true, "S1 S2 S4", "S3 S5 S6", "S7 S8 S9", 2, 0);
        row("top of side 2 to the end of side 1", false, 2, 0, true, true, "S1 S2 S4", "S3 S5 S6", "S7 S8 S9", 1, 2);
        row("within the excess songs", false, 0, 1, false, true, "S1 S2 S3", "S4 S5 S6", "S7 S9 S8", 0, 2);
        row("top of side 1 goes nowhere", false, 1, 0, true, false, "S1 S2 S3", "S4 S5 S6", "S7 S8 S9", 1, 0);
        row("end of side 2 stays out of the excess", false, 2, 2, false, false, "S1 S2 S3", "S4 S5 S6", "S7 S8 S9", 2, 2);
        row("top of the excess stays out of side 2", false, 0, 0, true, false, "S1 S2 S3", "S4 S5 S6", "S7 S8 S9", 0, 0);
        row("end of the excess goes nowhere", false, 0, 2, false, false, "S1 S2 S3", "S4 S5 S6", "S7 S8 S9", 0, 2);
        // C and D change places; D does not fit behind B, so it starts side 2 and C follows it.
        row("across behind a song that does not fit", true, 1, 2, false, true, "A B", "D C", "E", 2, 1);
    }
    // As the user does it: the list has the focus, the song is highlighted, Ctrl+Up or Ctrl+Down.
    void ctrlArrowsMoveTheSelectedSong()
    {
        QFETCH(bool, uneven);
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, moves);
        QFETCH(QStringList, side1);
        QFETCH(QStringList, side2);
        QFETCH(QStringList, excess);
        QFETCH(int, nowList);
        QFETCH(int, nowRow);
        auto w = ShownWindow(uneven ? FUneven.get() : FEven.get());
        QVERIFY(w);
        TCassetteList* from = List(w, list);
        from->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(from->hasFocus());
        from->setCurrentRow(row);
        TKorvanderSong* song = from->SelectedSong();
        QVERIFY(song);
        QCOMPARE((up ? from->MoveUpAction() : from->MoveDownAction())->isEnabled(), moves);
        const qsizetype count = w->SongArrangement()->SongCount();

        QTest::keyClick(from, up ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);

        QCOMPARE(Titles(w.Side1Flap), side1);
        QCOMPARE(Titles(w.Side2Flap), side2);
        QCOMPARE(Titles(w.ExcessSongs), excess);
        QCOMPARE(w->SongArrangement()->SongCount(), count);
        // The same entry stays highlighted wherever it went, and the keys go on from there.
        TCassetteList* now = List(w, nowList);
        QCOMPARE(now->currentRow(), nowRow);
        QCOMPARE(now->SelectedSong(), song);
        QTRY_VERIFY(now->hasFocus());
        for (TCassetteList* other : {w.Side1Flap, w.Side2Flap, w.ExcessSongs})
            if (other != now)
                QVERIFY(!other->SelectedSong());
    }

    void deleteRemovesTheSelectedSongOnly()
    {
        auto w = ShownWindow();
        QVERIFY(w);
        w.TimeEdit->SetTime(5400);
        w->TimeEditExit();
        TSongArrangement* songs = w->SongArrangement();
        songs->AddMusic(FUneven.get());
        songs->AddMusic(FUneven.get());
        TCassetteList* side1 = w.Side1Flap;
        side1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(side1->hasFocus());
        side1->setCurrentRow(1);
        QCOMPARE(side1->SelectedSong()->GetTitle(), QStringLiteral("B"));

        QTest::keyClick(side1, Qt::Key_Delete);
        // Both copies of B went; the song that took its place is highlighted for the next Delete.
        QCOMPARE(Titles(side1), Split("A C D E A C D E"));
        QCOMPARE(side1->currentRow(), 1);
        QCOMPARE(side1->SelectedSong()->GetTitle(), QStringLiteral("C"));
        QTest::keyClick(side1, Qt::Key_Delete);
        QCOMPARE(Titles(side1), Split("A D E A D E"));

        // Nothing highlighted: nothing removed.
        side1->clearSelection();
        QVERIFY(!side1->RemoveAction()->isEnabled());
        QTest::keyClick(side1, Qt::Key_Delete);
        QCOMPARE(songs->SongCount(), 6);

        // In a flap, Delete edits the text and leaves the songs alone, highlighted or not.
        side1->setCurrentRow(0);
        TCassetteSection* flap = w.FrontFlap;
        flap->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(flap->hasFocus());
        QTest::keyClicks(flap, QStringLiteral("Mix"));
        QTest::keyClick(flap, Qt::Key_Home);
        QTest::keyClick(flap, Qt::Key_Delete);
        QCOMPARE(flap->toPlainText(), QStringLiteral("ix"));
        QCOMPARE(songs->SongCount(), 6);
    }

    // Highlighted in a list's menu, each command's hint shows whole in the window's status line.
    void listCommandsShowTheirHints()
    {
        auto w = ShownWindow(FEven.get());
        QVERIFY(w);
        TCassetteList* side2 = w.Side2Flap;
        for (QAction* a : {side2->RemoveAction(), side2->MoveUpAction(), side2->MoveDownAction()}) {
            QVERIFY(!a->statusTip().isEmpty());
            a->showStatusText();
            QCOMPARE(w.CassetteStatus->text(), a->statusTip());
            QCOMPARE(w.CassetteStatus->ShownText(), a->statusTip());
        }
    }

    void tabReachesEveryControlInOrder_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::newRow("without Mark Songs on Tape") << false;
        QTest::newRow("with Mark Songs on Tape") << true;
    }
    void tabReachesEveryControlInOrder()
    {
        QFETCH(bool, mark);
        TKorvandIni().WriteString(QStringLiteral("Features"), QStringLiteral("MarkSongsOnTape"),
                                  mark ? QStringLiteral("1") : QStringLiteral("0"));
        auto w = ShownWindow(FEven.get());
        QVERIFY(w);
        const QStringList chain = TabChain(mark);
        auto* first = w->findChild<QWidget*>(chain.first());
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(FocusedControl(), first);
        QStringList visited = {FocusedControl()->objectName()};
        for (qsizetype i = 1; i <= chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(FocusedControl() ? FocusedControl()->objectName() : QString());
        }
        // Round once and back to the start.
        QCOMPARE(visited, chain + QStringList{chain.first()});
        // And back again with Shift+Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(FocusedControl()->objectName(), chain.last());
    }

    // A tool button with the focus is pressed with Space; a click leaves the focus where it was.
    void toolButtonsByKeyAndByMouse()
    {
        auto w = ShownWindow(FEven.get());
        QVERIFY(w);
        auto* layout = w->findChild<QToolButton*>(QStringLiteral("VerticalDownLayout"));
        QVERIFY(layout);
        layout->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(layout->hasFocus());
        QTest::keyClick(layout, Qt::Key_Space);
        QCOMPARE(w->InsertArranger()->Arrangement(), InsertArrangement::iaVCassetteDown);
        QVERIFY(w.LayoutMenuItem(InsertArrangement::iaVCassetteDown)->isChecked());
        QVERIFY(layout->isChecked());
        // Pressed again, it stays pressed: one of the four always is.
        QTest::keyClick(layout, Qt::Key_Space);
        QVERIFY(layout->isChecked());
        QCOMPARE(w->InsertArranger()->Arrangement(), InsertArrangement::iaVCassetteDown);

        w.FrontFlap->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.FrontFlap->hasFocus());
        auto* up = w->findChild<QToolButton*>(QStringLiteral("HorizontalUpLayout"));
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(w->InsertArranger()->Arrangement(), InsertArrangement::iaHCassetteUp);
        QVERIFY(w.FrontFlap->hasFocus());
    }

    void extraSecondsByKeyboard()
    {
        auto w = ShownWindow(FEven.get());
        QVERIFY(w);
        QSpinBox* extra = w.ExtraSongTime;
        QCOMPARE(w->findChild<QSpinBox*>(QStringLiteral("ExtraSongTime")), extra);
        w.TimeEdit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.TimeEdit->hasFocus());
        QTest::keyClick(w.TimeEdit, Qt::Key_Tab);
        QTRY_COMPARE(FocusedControl(), extra);
        // Typed: the sides follow at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-3"));
        QCOMPARE(int(w->SongArrangement()->PerSongDelta()), -3);
        // 100 + 97 + 97: side 1 still holds three songs.
        QCOMPARE(w.Side1Length->text(), TimeToText(294));
        // Stepped with the arrow keys, and no further than 9.
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(extra->value(), 9);
        QCOMPARE(int(w->SongArrangement()->PerSongDelta()), 9);
        // Side 1 now holds two songs: 100 + 100 + 9 = 209, a third would need 318.
        QCOMPARE(Titles(w.Side1Flap), Split("S1 S2"));
    }

    // With the keyboard's focus on it, every control looks different from how it looks without:
    // the flat tool buttons, the flaps and the song lists too, an empty one included.
    // The keys that arrange the songs act on side 1 as soon as the window is shown.
    void side1HasTheKeyboardWhenShown()
    {
        auto w = ShownWindow(FEven.get());
        QVERIFY(w);
        QCOMPARE(FocusedControl(), static_cast<QWidget*>(w.Side1Flap));
    }

    void focusIsVisibleOnEveryControl()
    {
        auto w = ShownWindow(FEven.get());
        QVERIFY(w);
        w.TimeEdit->SetTime(5400);
        w->TimeEditExit();
        // Empty lists have no item to show the focus on.
        QCOMPARE(w.Side2Flap->count(), 0);
        QCOMPARE(w.ExcessSongs->count(), 0);
        const QStringList chain = TabChain(false);
        // Arrived at with Tab, as the keyboard's focus is.
        auto* last = w->findChild<QWidget*>(chain.last());
        last->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(FocusedControl(), last);
        QTest::keyClick(last, Qt::Key_Tab);
        for (const QString& name : chain) {
            QWidget* control = FocusedControl();
            QCOMPARE(control->objectName(), name);
            const QImage focused = control->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(FocusedControl() != control);
            const QImage unfocused = control->grab().toImage();
            QVERIFY2(focused != unfocused, qPrintable(name + QStringLiteral(" shows no sign of the focus")));
        }
    }
};

QTEST_MAIN(TInsertKeyboardTest)
#include "insertkeyboard_test.moc"
