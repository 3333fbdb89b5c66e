// SPDX-License-Identifier: GPL-3.0-or-later
// The insert document on its own: what it starts as, what each change tells and what it
// refuses.
#include "insertdocument.h"

#include "musicalstaff.h"
#include "songarrangement.h"

#include <QSignalSpy>
#include <QTest>

#include <array>

namespace {
// The document's signals besides Changed, in this order.
enum TSignal { FlapSignal, SideFontSignal, LayoutSignal, BackgroundSignal, SideTotalsSignal, SignalCount };

// One change of every kind the document knows, each to a value it does not have at first.
enum TChange { FrontLines, EdgeLines, EdgeFont, FrontAlignment, Side2Font, Layout, Background, SideTotals };

// Each case passes the same arguments on every call, and they differ from the starting values
// checked in startsEmpty. A second call with the same case therefore asks for no change, and
// eachChangeIsToldOnce relies on that to see which setters stay silent.
void Make(TInsertDocument& doc, TChange change)
{
    // The font differs from the default in both family and size, 17 pixels against 13. It is built
    // anew on each call, but QFont compares by its attributes, so the second one equals the first.
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPixelSize(17);
    switch (change) {
    case FrontLines:
        doc.SetFlapLines(TInsertDocument::FrontFlap, { QStringLiteral("Blue"), QStringLiteral("1971") });
        break;
    case EdgeLines:
        doc.SetFlapLines(TInsertDocument::EdgeFlap, { QStringLiteral("Joni Mitchell") });
        break;
    case EdgeFont:
        doc.SetFlapFont(TInsertDocument::EdgeFlap, serif);
        break;
    case FrontAlignment:
        doc.SetFlapAlignment(TInsertDocument::FrontFlap, TAlignment::Right);
        break;
    case Side2Font:
        doc.SetSideFont(TInsertDocument::Side2, serif);
        break;
    case Layout:
        doc.SetLayout(InsertArrangement::iaVCassetteDown);
        break;
    case Background:
        doc.SetBackground(MusicalStaffPicture(), TPictureLayout::Stretch, TBackgroundSelection::MusicalStaff);
        break;
    case SideTotals:
        doc.SetPrintSideTotals(true);
        break;
    }
}
} // namespace

// Every test builds its own document on the stack, so nothing carries over and the order of the
// tests does not matter. A slot ending in _data fills the table for the slot of the same name,
// which Qt Test runs once per row.
class TInsertDocumentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // As the window shows an insert before anything is done to it.
    void startsEmpty()
    {
        TInsertDocument doc;
        const QFont arial = TInsertDocument::DefaultFont();
        QCOMPARE(arial.family(), QStringLiteral("Arial"));
        QCOMPARE(arial.pixelSize(), 13);
        for (int flap : { int(TInsertDocument::FrontFlap), int(TInsertDocument::EdgeFlap) }) {
            QVERIFY(doc.Flap(flap).Lines.isEmpty());
            QCOMPARE(doc.Flap(flap).Font, arial);
            QCOMPARE(doc.Flap(flap).Alignment, TAlignment::Left);
        }
        QCOMPARE(doc.SideFont(TInsertDocument::Side1), arial);
        QCOMPARE(doc.SideFont(TInsertDocument::Side2), arial);
        QCOMPARE(doc.Layout(), InsertArrangement::iaHCassetteUp);
        QVERIFY(doc.Background().isNull());
        QCOMPARE(doc.BackgroundSelection(), TBackgroundSelection::NoPicture);
        QCOMPARE(doc.BackgroundLayout(), TPictureLayout::Center);
        QVERIFY(!doc.PrintSideTotals());
        QVERIFY(doc.SongArrangement());
        QCOMPARE(doc.SongArrangement()->SongCount(), 0);
        // The arrangement is a QObject child of the document, which therefore deletes it: whoever
        // takes the pointer must not delete it or keep it longer than the document lives.
        QCOMPARE(doc.SongArrangement()->parent(), &doc);
        // A resolution of 0 is no use as a scale or a divisor, so after it the document must still
        // report 96.
        doc.SetScreenDpi(0);
        QCOMPARE(doc.ScreenDpi(), 96);
    }

    // Each change is told once by its own signal, with what changed, and once by Changed; no
    // other signal speaks. Made again with the same value, only a new picture is told again.
    void eachChangeIsToldOnce_data()
    {
        // The enumerators are carried as plain int and cast back in the test. The signal column is
        // also the index of the spy that must speak, and argument is the first argument its signal
        // should carry.
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("toldAgain");
        QTest::newRow("front flap lines")
            << int(FrontLines) << int(FlapSignal) << QVariant(int(TInsertDocument::FrontFlap)) << false;
        QTest::newRow("edge flap lines")
            << int(EdgeLines) << int(FlapSignal) << QVariant(int(TInsertDocument::EdgeFlap)) << false;
        QTest::newRow("edge flap font")
            << int(EdgeFont) << int(FlapSignal) << QVariant(int(TInsertDocument::EdgeFlap)) << false;
        QTest::newRow("front flap alignment")
            << int(FrontAlignment) << int(FlapSignal) << QVariant(int(TInsertDocument::FrontFlap)) << false;
        QTest::newRow("side 2 font") << int(Side2Font) << int(SideFontSignal)
                                     << QVariant(int(TInsertDocument::Side2)) << false;
        QTest::newRow("layout") << int(Layout) << int(LayoutSignal)
                                << QVariant::fromValue(InsertArrangement::iaVCassetteDown) << false;
        // An invalid QVariant means that the argument is not compared. This is the one row with
        // toldAgain set, so its second call must raise both counts to 2.
        QTest::newRow("background") << int(Background) << int(BackgroundSignal) << QVariant() << true;
        QTest::newRow("side totals") << int(SideTotals) << int(SideTotalsSignal) << QVariant(true) << false;
    }
    void eachChangeIsToldOnce()
    {
        QFETCH(int, change);
        QFETCH(int, signal);
        QFETCH(QVariant, argument);
        QFETCH(bool, toldAgain);
        TInsertDocument doc;
        QSignalSpy changed(&doc, &TInsertDocument::Changed);
        // The order must match TSignal, since the table's signal is the index into this array. The
        // spies are held by pointer because a QSignalSpy cannot be copied, and they exist before
        // the change so that no signal of it is missed.
        std::array<std::unique_ptr<QSignalSpy>, SignalCount> spies
            = { std::make_unique<QSignalSpy>(&doc, &TInsertDocument::FlapChanged),
                  std::make_unique<QSignalSpy>(&doc, &TInsertDocument::SideFontChanged),
                  std::make_unique<QSignalSpy>(&doc, &TInsertDocument::LayoutChanged),
                  std::make_unique<QSignalSpy>(&doc, &TInsertDocument::BackgroundChanged),
                  std::make_unique<QSignalSpy>(&doc, &TInsertDocument::SideTotalsChanged) };
        Make(doc, TChange(change));
        QCOMPARE(changed.size(), 1);
        // The silent spies count as much as the one expected: for a flap row the signal is 0, so
        // spy 0 must hold one entry and spies 1 to 4 none.
        for (int s = 0; s < SignalCount; ++s)
            QCOMPARE(spies.at(std::size_t(s))->size(), s == signal ? 1 : 0);
        const QSignalSpy& own = *spies.at(std::size_t(signal));
        if (argument.isValid())
            QCOMPARE(own.first().at(0), argument);

        // The spies keep their earlier entries: a setter that ignores an equal value leaves the
        // counts at 1.
        Make(doc, TChange(change));
        QCOMPARE(changed.size(), toldAgain ? 2 : 1);
        QCOMPARE(own.size(), toldAgain ? 2 : 1);
    }

    // What names no choice, no flap or no side is refused or taken as the first one.
    void valuesOutOfRange()
    {
        TInsertDocument doc;
        QSignalSpy changed(&doc, &TInsertDocument::Changed);
        QVERIFY(!doc.SetLayout(InsertArrangement(4)));
        QVERIFY(!doc.SetLayout(InsertArrangement(-1)));
        QCOMPARE(doc.Layout(), InsertArrangement::iaHCassetteUp);
        // The result tells whether the value is a valid layout, not whether anything changed: the
        // current layout gives true, yet Changed stays silent.
        QVERIFY(doc.SetLayout(InsertArrangement::iaHCassetteUp));
        QCOMPARE(changed.size(), 0);

        // Center comes first so that the fall back to Left can be seen; on a flap still at Left
        // the invalid 3 would change nothing. Both calls are changes, hence the count of 2.
        doc.SetFlapAlignment(TInsertDocument::EdgeFlap, TAlignment::Center);
        doc.SetFlapAlignment(TInsertDocument::EdgeFlap, TAlignment(3));
        QCOMPARE(doc.Flap(TInsertDocument::EdgeFlap).Alignment, TAlignment::Left);
        QCOMPARE(changed.size(), 2);

        // Flap 7 and side -1 are the front flap and side 1.
        QSignalSpy flaps(&doc, &TInsertDocument::FlapChanged);
        // The spy begins after the alignment changes, so its first entry belongs to this call. The
        // signal must carry the front flap, which 7 was taken as, and not the 7 itself.
        doc.SetFlapLines(7, { QStringLiteral("Blue") });
        QCOMPARE(doc.Flap(TInsertDocument::FrontFlap).Lines, QStringList { QStringLiteral("Blue") });
        QCOMPARE(doc.Flap(7).Lines, QStringList { QStringLiteral("Blue") });
        QVERIFY(doc.Flap(TInsertDocument::EdgeFlap).Lines.isEmpty());
        QCOMPARE(flaps.first().at(0).toInt(), int(TInsertDocument::FrontFlap));
        QFont big = TInsertDocument::DefaultFont();
        big.setPixelSize(30);
        doc.SetSideFont(-1, big);
        QCOMPARE(doc.SideFont(TInsertDocument::Side1).pixelSize(), 30);
        QCOMPARE(doc.SideFont(TInsertDocument::Side2).pixelSize(), 13);
    }

    // Where a picture came from: as stated, or without a word from a file when there is one;
    // only a picture from a file keeps the file's name.
    void backgroundSource_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("stated"); // -1: not stated
        QTest::addColumn<TBackgroundSelection>("selection");
        QTest::addColumn<QString>("file");
        const QString path = QStringLiteral("/pictures/waves.png");
        QTest::newRow("a picture, not stated") << true << -1 << TBackgroundSelection::PictureFile << path;
        QTest::newRow("no picture, not stated")
            << false << -1 << TBackgroundSelection::NoPicture << QString();
        QTest::newRow("the staff") << true << int(TBackgroundSelection::MusicalStaff)
                                   << TBackgroundSelection::MusicalStaff << QString();
        QTest::newRow("a file") << true << int(TBackgroundSelection::PictureFile)
                                << TBackgroundSelection::PictureFile << path;
    }
    void backgroundSource()
    {
        QFETCH(bool, picture);
        QFETCH(int, stated);
        QFETCH(TBackgroundSelection, selection);
        QFETCH(QString, file);
        TInsertDocument doc;
        const QImage image = picture ? MusicalStaffPicture() : QImage();
        // A stated value below 0 becomes nullopt, which leaves the document to work out the source
        // from the picture. The path is the same in every row, so an empty BackgroundFile shows
        // that the document dropped it, not that none was given.
        doc.SetBackground(image, TPictureLayout::Tile,
            stated < 0 ? std::nullopt : std::optional(TBackgroundSelection(stated)),
            QStringLiteral("/pictures/waves.png"));
        QCOMPARE(doc.BackgroundSelection(), selection);
        QCOMPARE(doc.BackgroundFile(), file);
        QCOMPARE(doc.Background(), image);
        QCOMPARE(doc.BackgroundLayout(), TPictureLayout::Tile);
    }

    // The songs are part of the insert: a redistribution is a change of the document.
    void songChangesAreDocumentChanges()
    {
        TInsertDocument doc;
        QSignalSpy changed(&doc, &TInsertDocument::Changed);
        // The spy watches the document while the change is made directly on its arrangement, so
        // the news has to be passed on from there. The counts add up: 1 after the tape length, 2
        // after the delta.
        doc.SongArrangement()->SetTapeLength(3600);
        QCOMPARE(changed.size(), 1);
        doc.SongArrangement()->SetPerSongDelta(3);
        QCOMPARE(changed.size(), 2);
        // Ignored, it is no change.
        doc.SongArrangement()->SetPerSongDelta(30);
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_MAIN(TInsertDocumentTest)
#include "insertdocument_test.moc"
