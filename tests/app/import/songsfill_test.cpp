#include "songsfill.h"

#include "exceptions.h"
#include "korvanderfieldctrl.h"
#include "songsgrid.h"

#include "../views/viewfixture.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TSongsFill)

// Filling the songs grid and the album fields from a track list, on a real editing grid.
class TSongsFillTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TViewFixture> FFix;
    std::unique_ptr<TSongsGrid> FGrid;

    struct Row {
        QString Title;
        QString Artist;
        int Time = 0;
    };
    void Put(int n, const Row& r)
    {
        FGrid->SetSongTitle(n, r.Title);
        FGrid->SetSongArtist(n, r.Artist);
        FGrid->SetSongTime(n, r.Time);
    }
    void Expect(int n, const Row& r)
    {
        QCOMPARE(FGrid->SongTitle(n), r.Title);
        QCOMPARE(FGrid->SongArtist(n), r.Artist);
        QCOMPARE(FGrid->SongTime(n), r.Time);
    }

private Q_SLOTS:
    void init()
    {
        FFix = std::make_unique<TViewFixture>();
        FGrid = std::make_unique<TSongsGrid>();
        FGrid->SetDataSource(FFix->DB.get());
        FFix->DB->SetEditing(true);
        QCOMPARE(FGrid->SongCount(), int(TSongsGrid::EditingRows));
    }
    void cleanup()
    {
        FGrid.reset();
        FFix.reset();
    }

    // Row 1 typed in full, row 2 a title only, row 3 empty, row 4 beyond the list's tracks.
    void rowsMeetTheList_data()
    {
        QTest::addColumn<TSongsFill>("how");
        QTest::addColumn<QString>("title1");
        QTest::addColumn<QString>("artist1");
        QTest::addColumn<QString>("title2");
        QTest::addColumn<QString>("artist2");
        QTest::addColumn<QString>("title3");
        QTest::addColumn<QString>("artist3");
        const QString typed = QStringLiteral("Typed");
        const QString guest = QStringLiteral("Guest");
        // Track 1 without texts, track 2 named with an artist, track 3 without texts.
        QTest::newRow("merge keeps what the source does not know")
            << TSongsFill::Merge << typed << guest << QStringLiteral("From Source") << QStringLiteral("Singer")
            << QStringLiteral("3") << QString();
        QTest::newRow("replace takes the source's rows")
            << TSongsFill::Replace << QStringLiteral("1") << QString() << QStringLiteral("From Source")
            << QStringLiteral("Singer") << QStringLiteral("3") << QString();
    }
    void rowsMeetTheList()
    {
        QFETCH(TSongsFill, how);
        Put(1, {QStringLiteral("Typed"), QStringLiteral("Guest"), 5});
        Put(2, {QStringLiteral("Only Title"), QStringLiteral("Old"), 0});
        Put(4, {QStringLiteral("Old"), QStringLiteral("Old Artist"), 99});
        Put(100, {QStringLiteral("Last"), QStringLiteral("Last Artist"), 1});
        TTrackList list;
        list.Tracks = {{QString(), QString(), 61}, {QStringLiteral("From Source"), QStringLiteral("Singer"), 0},
                       {QString(), QString(), 600}};
        FillSongsGrid(list, *FGrid, how);
        QFETCH(QString, title1);
        QFETCH(QString, artist1);
        QFETCH(QString, title2);
        QFETCH(QString, artist2);
        QFETCH(QString, title3);
        QFETCH(QString, artist3);
        Expect(1, {title1, artist1, 61});
        Expect(2, {title2, artist2, 0});
        Expect(3, {title3, artist3, 600});
        Expect(4, {});
        Expect(100, {});
    }

    void moreTracksThanRowsThrowsAfterWritingTheRowsItHas()
    {
        TTrackList list;
        for (int i = 0; i < TSongsGrid::EditingRows + 1; ++i)
            list.Tracks.append({QStringLiteral("T%1").arg(i + 1), QString(), 10 + i});
        QVERIFY_THROWS_EXCEPTION(ERangeError, FillSongsGrid(list, *FGrid, TSongsFill::Replace));
        QCOMPARE(FGrid->SongTitle(TSongsGrid::EditingRows), QStringLiteral("T100"));
        QCOMPARE(FGrid->SongTime(TSongsGrid::EditingRows), 109);
    }

    void textsAreCutAndHeldToWindows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitted");
        QTest::newRow("short") << QStringLiteral("Abc") << QStringLiteral("Abc");
        QTest::newRow("blanks around") << QStringLiteral("  Abc \t") << QStringLiteral("Abc");
        QTest::newRow("cut to 49") << QString(60, u'x') << QString(49, u'x');
        QTest::newRow("Windows-1252 letters stay") << QStringLiteral("Caf\u00e9 \u20ac \u2019")
                                                   << QStringLiteral("Caf\u00e9 \u20ac \u2019");
        QTest::newRow("others become ?") << QStringLiteral("\u65e5\u672c \u0141\u00f3d\u017a")
                                         << QStringLiteral("?? ?\u00f3d?");
        QTest::newRow("cut counts characters, not bytes")
            << QString(48, u'a') + QStringLiteral("\u00e9\u00e9") << QString(48, u'a') + QStringLiteral("\u00e9");
    }
    void textsAreCutAndHeldToWindows1252()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitted);
        QCOMPARE(TTrackList::FitText(text), fitted);
    }

    void normalizeDropsArtistsThatAreTheAlbums()
    {
        TTrackList list;
        list.AlbumTitle = QString(55, u'T');
        list.AlbumArtist = QStringLiteral(" Band ");
        list.Tracks = {{QStringLiteral("A"), QStringLiteral("Band"), 1}, {QStringLiteral("B"), QStringLiteral("Guest"), 2}};
        list.Normalize();
        QCOMPARE(list.AlbumTitle, QString(49, u'T'));
        QCOMPARE(list.AlbumArtist, QStringLiteral("Band"));
        QCOMPARE(list.Tracks[0].Artist, QString());
        QCOMPARE(list.Tracks[1].Artist, QStringLiteral("Guest"));
    }

    void albumFieldsAreFilledOnlyWhereEmpty()
    {
        TKorvanderFieldCtrl title;
        TKorvanderFieldCtrl artist;
        TTrackList list;
        list.AlbumTitle = QStringLiteral("Album");
        list.AlbumArtist = QStringLiteral("Band");
        artist.SetText(QStringLiteral("Typed Band"));
        FillAlbumFields(list, &title, &artist);
        QCOMPARE(title.Text(), QStringLiteral("Album"));
        QCOMPARE(artist.Text(), QStringLiteral("Typed Band"));
        TTrackList empty;
        title.SetText(QString());
        FillAlbumFields(empty, &title, &artist);
        QCOMPARE(title.Text(), QString());
    }
};

QTEST_MAIN(TSongsFillTest)
#include "songsfill_test.moc"
