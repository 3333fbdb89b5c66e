// SPDX-License-Identifier: GPL-3.0-or-later
#include "readcd.h"

#include "cdplayer.h"
#include "korvandini.h"
#include "korvanderfieldctrl.h"
#include "scriptedresponder.h"
#include "songsgrid.h"

#include "../cd/cdimage.h"
#include "../views/viewfixture.h"

#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace TestCDImage;

// Read Times from CD on a generated disc image, through a real player and songs grid.
class TReadCDTest : public QObject {
    Q_OBJECT
private:
    // Owns the settings folder and the database that the grid and the player work with, so it is
    // made first and released last.
    std::unique_ptr<TViewFixture> FFix;
    std::unique_ptr<TSongsGrid> FGrid;
    std::unique_ptr<TCDPlayer> FPlayer;

    // A player that has opened the disc of these tracks (in sectors).
    void InsertDisc(const QVector<int>& tracks)
    {
        const QString cue = Write(FFix->Config.path(), QStringLiteral("disc"), tracks);
        QVERIFY(!cue.isEmpty());
        // The player takes a cue sheet as its device. The setting is written before the player is
        // made, so its first look already finds this disc.
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue));
        FPlayer = std::make_unique<TCDPlayer>();
        // With the timer stopped the player looks at the disc only when a test calls the tick, so
        // no look can slip in between two steps.
        FPlayer->CDTimer->stop();
        FPlayer->CDTimerTick();
        QVERIFY(FPlayer->IsCDReady());
        QCOMPARE(FPlayer->TrackCount(), tracks.size());
    }
    // Track lengths grow by a second, from 3:00 for the first to 3:11 for the twelfth, so a time
    // written to the wrong row is noticed. They repeat after sixty tracks.
    static QVector<int> Tracks(int count)
    {
        QVector<int> t;
        for (int i = 0; i < count; ++i)
            t << SectorsOf(3, i % 60);
        return t;
    }

private Q_SLOTS:
    void init()
    {
        FFix = std::make_unique<TViewFixture>();
        FGrid = std::make_unique<TSongsGrid>();
        FGrid->SetDataSource(FFix->DB.get());
        // Editing gives the grid its fixed number of rows, more than the tracks of the discs here,
        // so tests can fill rows that lie beyond the disc.
        FFix->DB->SetEditing(true);
        QCOMPARE(FGrid->SongCount(), int(TSongsGrid::EditingRows));
    }
    void cleanup()
    {
        // The grid holds a plain pointer to the fixture's database, so both users go before the
        // fixture does.
        FPlayer.reset();
        FGrid.reset();
        FFix.reset();
    }

    void keepsTitlesNumbersTheRestAndEmptiesLaterRows()
    {
        InsertDisc(Tracks(12));
        for (int i = 1; i <= 3; ++i)
            FGrid->SetSongTitle(i, QStringLiteral("Song %1").arg(i));
        FGrid->SetSongArtist(2, QStringLiteral("Guest"));
        // Rows past the twelfth track stand for an album that was longer before; reading must
        // empty title, artist and time alike.
        for (int i = 13; i <= 15; ++i) {
            FGrid->SetSongTitle(i, QStringLiteral("Old"));
            FGrid->SetSongArtist(i, QStringLiteral("Old Artist"));
            FGrid->SetSongTime(i, 99);
        }
        TScriptedResponder answers;
        for (int pass = 0; pass < 2; ++pass) { // reading twice gives the same grid
            ReadCD(*FPlayer, *FGrid, true, nullptr);
            QVERIFY(answers.Messages.isEmpty());
            QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Song 1"));
            QCOMPARE(FGrid->SongTitle(3), QStringLiteral("Song 3"));
            QCOMPARE(FGrid->SongArtist(2), QStringLiteral("Guest"));
            // Row 4 had no title and the disc has no text, so the track number serves as one.
            QCOMPARE(FGrid->SongTitle(4), QStringLiteral("4"));
            QCOMPARE(FGrid->SongTitle(12), QStringLiteral("12"));
            // Row i shows track i, which lasts 3 minutes and i - 1 seconds: 180 for the first row,
            // 191 for the twelfth.
            for (int i = 1; i <= 12; ++i)
                QCOMPARE(FGrid->SongTime(i), 180 + (i - 1));
            for (int i = 13; i <= 15; ++i) {
                QCOMPARE(FGrid->SongTitle(i), QString());
                QCOMPARE(FGrid->SongArtist(i), QString());
                QCOMPARE(FGrid->SongTime(i), 0);
            }
        }
    }

    void trackTimeDropsMilliseconds()
    {
        // 245,999 ms is 18,449.925 sectors: the nearest whole sector below still reads 4:05.
        InsertDisc({SectorsOf(4, 5, 74)});
        ReadCD(*FPlayer, *FGrid, true, nullptr);
        // 18,449 sectors at 75 a second are 245.99 seconds. Rounding would give 246; the part of a
        // second is cut off instead.
        QCOMPARE(FGrid->SongTime(1), 245);
        QCOMPARE(SongsGridText(1), QStringLiteral("4:05"));
    }

    void moreTracksThanRowsWarnsAndKeepsWhatWasWritten()
    {
        // A disc holds at most 99 tracks, fewer than the editing rows; a grid showing an
        // album of two songs stands in for a grid too short for the disc.
        FFix->DB->SetEditing(false);
        FFix->AddAlbum(QStringLiteral("Short"), QStringLiteral("Band"), {{QStringLiteral("A"), 10, QString()}, {QStringLiteral("B"), 20, QString()}});
        auto album = FFix->FindAlbum(QStringLiteral("Short"));
        QVERIFY(album);
        // Outside editing the grid has just the rows of the album on display, here two for the
        // five tracks to come.
        FFix->DB->SetCurrentAlbum(album.get());
        QCOMPARE(FGrid->SongCount(), 2);
        InsertDisc(Tracks(5));
        TScriptedResponder answers;
        ReadCD(*FPlayer, *FGrid, true, nullptr);
        // Three tracks find no row, yet the user is told once.
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        QCOMPARE(answers.Messages[0].Buttons, TMsgButtons::Ok);
        // Compared letter for letter, so a change to the message has to be made here too.
        QCOMPARE(answers.Messages[0].Text,
                 QStringLiteral("Unable to read CD. Please chack that there is a CD in the drive and that no other "
                                "application is using it."));
        QCOMPARE(FGrid->SongTitle(2), QStringLiteral("B"));
        // The album had 20 seconds here; 181 is the disc's second track, so the rows that exist
        // were written before the warning. The title was there already and stays.
        QCOMPARE(FGrid->SongTime(2), 181);
        // The display lets go of the album before the local handle to it ends with the function.
        FFix->DB->SetCurrentAlbum(nullptr);
    }

    void doesNothingWhenNotEditingOrNoDisc()
    {
        InsertDisc(Tracks(2));
        FGrid->SetSongTitle(5, QStringLiteral("Keep"));
        TScriptedResponder answers;
        // The third argument says whether the grid is being edited. With it false a ready disc
        // changes nothing: otherwise row 1 would get the title "1", and row 5, past the two
        // tracks, would be emptied.
        ReadCD(*FPlayer, *FGrid, false, nullptr);
        QCOMPARE(FGrid->SongTitle(1), QString());
        QCOMPARE(FGrid->SongTitle(5), QStringLiteral("Keep"));

        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"),
                                          FFix->Config.path() + QStringLiteral("/missing.cue")));
        FPlayer = std::make_unique<TCDPlayer>();
        FPlayer->CDTimer->stop();
        FPlayer->CDTimerTick();
        QVERIFY(!FPlayer->IsCDReady());
        // Now editing is on and only the disc is missing. That is no error to report, unlike a
        // disc with too many tracks.
        ReadCD(*FPlayer, *FGrid, true, nullptr);
        QCOMPARE(FGrid->SongTitle(5), QStringLiteral("Keep"));
        QVERIFY(answers.Messages.isEmpty());
    }

    void readsTheDiscAsItIsNow()
    {
        InsertDisc(Tracks(12));
        // Another disc under the same name, seen by no tick: the player's window was closed.
        QVERIFY(!Write(FFix->Config.path(), QStringLiteral("disc"), {SectorsOf(1, 5), SectorsOf(2, 6)}).isEmpty());
        TScriptedResponder answers;
        // The player last looked when the twelve-track disc was in, so right times show that
        // reading takes a new look of its own.
        ReadCD(*FPlayer, *FGrid, true, nullptr);
        QVERIFY(answers.Messages.isEmpty());
        // 1:05 is 65 seconds and 2:06 is 126. The old disc would have given 180 and 181 and filled
        // row 3 as well.
        QCOMPARE(FGrid->SongTime(1), 65);
        QCOMPARE(FGrid->SongTime(2), 126);
        QCOMPARE(FGrid->SongTitle(3), QString());
        QCOMPARE(FGrid->SongTime(3), 0);
        // A disc gone since the last look: nothing is written, quietly.
        QVERIFY(QFile::remove(FFix->Config.path() + QStringLiteral("/disc.cue")));
        FGrid->SetSongTitle(1, QStringLiteral("Keep"));
        ReadCD(*FPlayer, *FGrid, true, nullptr);
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Keep"));
        // Left by the read before; had the vanished disc been taken for an empty one, title and
        // time would be gone.
        QCOMPARE(FGrid->SongTime(1), 65);
        QVERIFY(answers.Messages.isEmpty());
    }

    // A disc image gives each song its stretch of the image, counted from the first track in
    // milliseconds to the nearest sector; a cue sheet of a wave file, the stretch of that file.
    void imageTracksGetTheirStretchOfTheImage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("sources");
        // At 75 sectors a second, the first track's 4,885 sectors are 65,133.3 ms, giving 65133.
        // The second ends at sector 7,136, which is 95,146.7 ms, rounded up to 95147; the third at
        // sector 16,136, giving 215147. Each end is the next start, with no gap from rounding.
        QTest::newRow("raw cue sheet") << QStringLiteral("cue")
                                       << QStringList{QStringLiteral("disc.cue#0-65133"), QStringLiteral("disc.cue#65133-95147"),
                                                      QStringLiteral("disc.cue#95147-215147")};
        QTest::newRow("toc sheet") << QStringLiteral("toc")
                                   << QStringList{QStringLiteral("disc.toc#0-65133"), QStringLiteral("disc.toc#65133-95147"),
                                                  QStringLiteral("disc.toc#95147-215147")};
        // A cue sheet states where tracks start, not where the last one ends, so the last stretch
        // stays open and runs to the end of the file.
        QTest::newRow("wave cue sheet") << QStringLiteral("wave")
                                        << QStringList{QStringLiteral("disc.wav#0-65133"), QStringLiteral("disc.wav#65133-95147"),
                                                       QStringLiteral("disc.wav#95147-")};
    }
    void imageTracksGetTheirStretchOfTheImage()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, sources);
        const QVector<int> tracks = {SectorsOf(1, 5, 10), SectorsOf(0, 30, 1), SectorsOf(2, 0)};
        const QString dir = FFix->Config.path();
        QString image = Write(dir, QStringLiteral("disc"), tracks);
        if (kind == QLatin1String("toc"))
            image = WriteToc(dir, QStringLiteral("disc"), tracks);
        if (kind == QLatin1String("wave")) {
            // A single wave as long as the three tracks together, which the sheet then divides.
            QVERIFY(WriteWave(dir + QStringLiteral("/disc.wav"), 1, tracks[0] + tracks[1] + tracks[2]));
            // Opening for writing empties the sheet that Write() made. The file object ends with
            // this block, which flushes the new text before the player reads it.
            QFile cue(image);
            QVERIFY(cue.open(QIODevice::WriteOnly));
            // Positions count from the start of the wave, so the third track starts at the sum of
            // the first two: 1:05 and 10 sectors plus 0:30 and 1 sector make 1:35 and 11 sectors.
            cue.write(QStringLiteral("FILE \"disc.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                     "  TRACK 02 AUDIO\n    INDEX 01 %1\n  TRACK 03 AUDIO\n    INDEX 01 %2\n")
                          .arg(Msf(tracks[0]), Msf(tracks[0] + tracks[1]))
                          .toUtf8());
        }
        QVERIFY(!image.isEmpty());
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), image));
        FPlayer = std::make_unique<TCDPlayer>();
        FPlayer->CDTimer->stop();
        FPlayer->CDTimerTick();
        QVERIFY(FPlayer->IsCDReady());

        // A song located by hand keeps nothing of it: the disc's track is its sound now.
        FGrid->SetSongSource(1, {QStringLiteral("/music/typed.flac"), 0, -1});
        TScriptedResponder answers;
        ReadCD(*FPlayer, *FGrid, true, nullptr);
        QVERIFY(answers.Messages.isEmpty());
        QStringList got;
        // Reads one row more than the disc has tracks, to show that the row after the last gets no
        // source. The folder is cut off because it differs in each run.
        for (int n = 1; n <= 4; ++n)
            got.append(FGrid->SongSource(n).ToText().replace(QFileInfo(dir).absoluteFilePath() + u'/', QString()));
        QCOMPARE(got, sources + QStringList{QString()});
    }

    // A cue sheet's TITLE and PERFORMER lines are the disc's CD-Text.
    void cdTextNamesTheAlbumAndItsSongs()
    {
        const QByteArray disc = "TITLE \"Caf\xc3\xa9 Songs\"\nPERFORMER \"The Band\"\n";
        // One case each: an artist equal to the album's, a title too long with an artist in
        // Japanese script, and a track without a title.
        const QVector<QByteArray> tracks = {
            "    TITLE \"First \xe2\x80\x93 Song\"\n    PERFORMER \"The Band\"\n",
            "    TITLE \"" + QByteArray(60, 'x') + "\"\n    PERFORMER \"Guest \xe6\x97\xa5\"\n",
            "    PERFORMER \"The Band\"\n",
        };
        const QString cue = Write(FFix->Config.path(), QStringLiteral("text"), {SectorsOf(1, 0), SectorsOf(2, 0), SectorsOf(3, 0)},
                                  false, disc, tracks);
        QVERIFY(!cue.isEmpty());
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue));
        FPlayer = std::make_unique<TCDPlayer>();
        FPlayer->CDTimer->stop();
        FPlayer->CDTimerTick();
        QVERIFY(FPlayer->IsCDReady());

        // Both fields start empty, which lets the disc's album texts in; the last check of this
        // test covers a filled one.
        TKorvanderFieldCtrl title;
        TKorvanderFieldCtrl artist;
        FGrid->SetSongTitle(3, QStringLiteral("Typed"));
        FGrid->SetSongArtist(3, QStringLiteral("Typed Artist"));
        TScriptedResponder answers;
        ReadCD(*FPlayer, *FGrid, true, nullptr, &title, &artist);
        QCOMPARE(answers.Messages.size(), 1);
        // The message lists the text whose letters had to be replaced. The list holds this one
        // pair, so the shortened title is not reported, and neither are the accented letter and
        // the dash, which are kept.
        QVERIFY(answers.Messages[0].Text.endsWith(QStringLiteral(":\nGuest \u65e5 \u2192 Guest ri")));
        QCOMPARE(title.Text(), QStringLiteral("Caf\u00e9 Songs"));
        QCOMPARE(artist.Text(), QStringLiteral("The Band"));
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("First \u2013 Song"));
        // The artist is the same as the album's, so the song leaves its own empty instead of
        // repeating it.
        QCOMPARE(FGrid->SongArtist(1), QString());
        // The disc's title has 60 letters; 49 of them are kept.
        QCOMPARE(FGrid->SongTitle(2), QString(49, u'x'));
        QCOMPARE(FGrid->SongArtist(2), QStringLiteral("Guest ri"));
        // No title on the disc for track 3: the typed one stays, and so does its artist,
        // since the disc's is the album's.
        QCOMPARE(FGrid->SongTitle(3), QStringLiteral("Typed"));
        QCOMPARE(FGrid->SongArtist(3), QStringLiteral("Typed Artist"));
        QCOMPARE(FGrid->SongTime(3), 180);

        // Fields the user filled stay as typed.
        title.SetText(QStringLiteral("Mine"));
        ReadCD(*FPlayer, *FGrid, true, nullptr, &title, &artist);
        QCOMPARE(title.Text(), QStringLiteral("Mine"));
    }

    // The disc names every song, but the user typed some of them and an album artist of
    // their own: what was typed stays, and the songs keep the disc's artists.
    void typedTextsStayAgainstTheDiscsTexts()
    {
        const QByteArray disc = "TITLE \"Disc Album\"\nPERFORMER \"The Band\"\n";
        const QVector<QByteArray> tracks = {
            "    TITLE \"Disc One\"\n    PERFORMER \"The Band\"\n",
            "    TITLE \"Disc Two\"\n    PERFORMER \"The Band\"\n",
            "    TITLE \"\xd0\x9a\xd0\xb0\xd1\x82\xd1\x8e\xd1\x88\xd0\xb0\"\n    PERFORMER \"Guest\"\n",
        };
        const QString cue = Write(FFix->Config.path(), QStringLiteral("typed"), {SectorsOf(1, 0), SectorsOf(2, 0), SectorsOf(3, 0)},
                                  false, disc, tracks);
        QVERIFY(!cue.isEmpty());
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue));
        FPlayer = std::make_unique<TCDPlayer>();
        FPlayer->CDTimer->stop();
        FPlayer->CDTimerTick();
        QVERIFY(FPlayer->IsCDReady());

        TKorvanderFieldCtrl title;
        TKorvanderFieldCtrl artist;
        // Both differ from the disc's texts, so each check below tells the typed text from the
        // read one.
        title.SetText(QStringLiteral("My Title"));
        artist.SetText(QStringLiteral("Various Artists"));
        FGrid->SetSongTitle(1, QStringLiteral("Mine"));
        FGrid->SetSongArtist(1, QStringLiteral("Typed Artist"));
        TScriptedResponder answers;
        // The second pass meets the texts the first one wrote and must treat them no differently:
        // same grid, no further message.
        for (int pass = 0; pass < 2; ++pass) {
            ReadCD(*FPlayer, *FGrid, true, nullptr, &title, &artist);
            QCOMPARE(title.Text(), QStringLiteral("My Title"));
            QCOMPARE(artist.Text(), QStringLiteral("Various Artists"));
            QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Mine"));
            // The disc names another artist for this song, but a row whose title was typed keeps
            // its artist too.
            QCOMPARE(FGrid->SongArtist(1), QStringLiteral("Typed Artist"));
            QCOMPARE(FGrid->SongTitle(2), QStringLiteral("Disc Two"));
            // Kept here although it is the disc's album artist, because the album field says
            // "Various Artists"; left empty, the song would seem to belong to those.
            QCOMPARE(FGrid->SongArtist(2), QStringLiteral("The Band"));
            QCOMPARE(FGrid->SongTitle(3), QStringLiteral("Katju\u0161a"));
            QCOMPARE(FGrid->SongArtist(3), QStringLiteral("Guest"));
            QCOMPARE(FGrid->SongTime(3), 180);
        }
        // Said once, by the read that wrote the text; the second read wrote nothing new.
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Information);
        QVERIFY(answers.Messages[0].Text.endsWith(QStringLiteral(":\n\u041a\u0430\u0442\u044e\u0448\u0430 \u2192 Katju\u0161a")));
    }

    // A sheet of audio files the player cannot play still gives its times and texts.
    void cueSheetOfAudioFilesFillsTheAlbum()
    {
        const QString dir = FFix->Config.path();
        // Sampled at 48,000 Hz where an audio CD has 44,100. The lengths are 30 seconds and 20
        // sectors, and 65 seconds.
        QVERIFY(WriteWave(dir + QStringLiteral("/1.wav"), 1, SectorsOf(0, 30, 20), 48000));
        QVERIFY(WriteWave(dir + QStringLiteral("/2.wav"), 2, SectorsOf(1, 5), 48000));
        const QString cue = dir + QStringLiteral("/files.cue");
        QFile f(cue);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Track 2 has its index 00 at the start of the second file and its index 01 a second
        // later, so that file opens with a gap of one second.
        f.write("TITLE \"Files\"\nFILE \"1.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
                "FILE \"2.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:01:00\n");
        // Closed at once, so the whole sheet is on disk before the player opens it.
        f.close();
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue));
        FPlayer = std::make_unique<TCDPlayer>();
        FPlayer->CDTimer->stop();
        FPlayer->CDTimerTick();
        QVERIFY(FPlayer->IsCDReady());
        // Ready and yet with a reason: the disc can be read for its times but not played, so
        // callers cannot take a reason alone as a sign that there is no disc.
        QVERIFY(FPlayer->NotReadyReason().contains(QLatin1String("Only the track times")));
        TKorvanderFieldCtrl title;
        TScriptedResponder answers;
        ReadCD(*FPlayer, *FGrid, true, nullptr, &title);
        QVERIFY(answers.Messages.isEmpty());
        QCOMPARE(title.Text(), QStringLiteral("Files"));
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("One"));
        // 30 seconds and 20 sectors, plus the gap of one second, make 31 seconds and 20 sectors;
        // the sectors are dropped.
        QCOMPARE(FGrid->SongTime(1), 31); // its file and the next file's gap
        QCOMPARE(FGrid->SongTitle(2), QStringLiteral("2"));
        // The second file's 65 seconds less the gap, which was counted to track 1.
        QCOMPARE(FGrid->SongTime(2), 64);
        QCOMPARE(FGrid->SongTitle(3), QString());
    }

    void withoutCdTextNothingButTimesAndNumbersChange()
    {
        InsertDisc(Tracks(2));
        TKorvanderFieldCtrl title;
        TKorvanderFieldCtrl artist;
        FGrid->SetSongArtist(1, QStringLiteral("Guest"));
        ReadCD(*FPlayer, *FGrid, true, nullptr, &title, &artist);
        // The album fields are handed over empty, as in the CD-Text test, but the disc has nothing
        // to put in them.
        QCOMPARE(title.Text(), QString());
        QCOMPARE(artist.Text(), QString());
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("1"));
        // A typed artist survives even though the row had no title and got the track number as
        // one.
        QCOMPARE(FGrid->SongArtist(1), QStringLiteral("Guest"));
        QVERIFY(FPlayer->DiscText().IsEmpty());
    }

private:
    // Reads the time as the grid displays it, where SongTime() gives seconds. SongRow() turns the
    // song's number into the grid's row.
    QString SongsGridText(int n) const { return FGrid->Cells(TSongsGrid::ColTime, FGrid->SongRow(n)); }
};

QTEST_MAIN(TReadCDTest)
#include "readcd_test.moc"
