// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiofiles.h"

#include "audiofixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestAudio;

namespace {

// Checks how albums are read from audio files and cue sheets: song lengths, tag texts, sound
// sources, row order, duplicates, progress and limits. Each test writes small audio files into a
// temporary folder of its own, reads them with ReadAudioFile, ReadCueSheetTracks or
// ReadAudioFiles, and compares the result with values worked out from the frame counts and tags it
// wrote. WAV files are written without an encoder; other formats need an installed one, and their
// rows are skipped without it. The helpers here only build and collect string lists for the test
// tables.
QStringList Args(const char* line)
{
    return QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
}

// Reads the literals as UTF-8. An empty literal stays in the list as an empty string, which the
// tables use for a missing tag or source.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// Titles in list order, so one comparison checks both which tracks were read and how they were
// sorted.
QStringList Titles(const TTrackList& list)
{
    QStringList titles;
    for (const TTrack& t : list.Tracks)
        titles.append(t.Title);
    return titles;
}

} // namespace

// Reading albums from audio files: the lengths they come in with, the texts of old tag
// kinds, the order of the rows and files named more than once.
class TAudioFilesTest : public QObject {
    Q_OBJECT
private:
    // Holds the folder for the running row only; init() makes it and cleanup() deletes it with its
    // files.
    std::unique_ptr<QTemporaryDir> FDir;

    QString Path(const QString& name) const { return FDir->filePath(name); }

    // The test writes WAV by itself, so only the other suffixes depend on an encoder being found.
    static bool HaveEncoder(const QString& suffix) { return suffix == QLatin1String("wav") || !Encoder(suffix).isEmpty(); }

private Q_SLOTS:
    // Qt Test calls this before every data row, not just before every test function. File names
    // such as "song.wav" can therefore be used again without meeting files of an earlier row.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
    }
    void cleanup() { FDir.reset(); }

    // A song's time is its decoded length to the nearest second, never 0 for a real song.
    void timesAreTheDecodedLengthRounded_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("seconds");
        // 36800 frames at 8000 a second are 4.6 s, which rounds up to 5.
        QTest::newRow("WAV of 4.6 s") << "wav" << qint64(36800) << 8000 << QStringList() << 5;
        // 3200 / 8000 is 0.4 s and would round to 0; a song that plays gets at least 1.
        QTest::newRow("WAV of 0.4 s") << "wav" << qint64(3200) << 8000 << QStringList() << 1;
        // An exact half goes up: 20000 / 8000 = 2.5 gives 3.
        QTest::newRow("WAV of 2.5 s") << "wav" << qint64(20000) << 8000 << QStringList() << 3;
        QTest::newRow("WAV of 59.4 s") << "wav" << qint64(475200) << 8000 << QStringList() << 59;
        // 44 frames short of a minute. Cutting the fraction would give 59.
        QTest::newRow("FLAC of 59.999 s") << "flac" << qint64(2645956) << 44100 << QStringList() << 60;
        QTest::newRow("Ogg Vorbis of 3.6 s") << "ogg" << qint64(158760) << 44100 << QStringList() << 4;
        // For lame, -V 2 asks for a variable bit rate and -t leaves out the header that holds the
        // frame count. A length guessed from the first frame's bit rate would be off.
        QTest::newRow("VBR MP3 of 60 s without a Xing header") << "mp3" << qint64(2646000) << 44100 << Args("-V 2 -t") << 60;
        // An ADTS stream has no header with the total length, so this too must come from the audio
        // itself.
        QTest::newRow("ADTS AAC of 10 s") << "aac" << qint64(441000) << 44100 << QStringList() << 10;
    }
    void timesAreTheDecodedLengthRounded()
    {
        QFETCH(QString, suffix);
        QFETCH(qint64, frames);
        QFETCH(int, rate);
        QFETCH(QStringList, extra);
        QFETCH(int, seconds);
        // Skips this row alone; the WAV rows run on every system.
        if (!HaveEncoder(suffix))
            QSKIP("the encoder for this format is not installed (Debian flac, vorbis-tools, lame, ffmpeg)");
        const QString file = Path(QStringLiteral("song.") + suffix);
        if (suffix == QLatin1String("wav"))
            QVERIFY(WriteWavFrames(file, frames, rate, 1, TSignal::Square));
        else
            QVERIFY(WriteEncodedFrames(file, suffix, frames, {}, {rate, 2, TSignal::QuietStart, extra}));
        TAudioFileInfo info;
        QString error;
        QVERIFY2(ReadAudioFile(file, info, &error), qPrintable(error));
        QCOMPARE(info.Seconds, seconds);
        // The file is written without a title, so the title falls back to the file name without
        // its suffix.
        QCOMPARE(info.Title, QStringLiteral("song"));
        // The list reader must agree with the single file reader on the same file.
        const TAudioFilesRead read = ReadAudioFiles({file});
        QVERIFY(read.Unreadable.isEmpty());
        QCOMPARE(read.List.Tracks.size(), 1);
        QCOMPARE(read.List.Tracks[0].Seconds, seconds);
    }

    // A cue sheet's tracks, counted in CD frames, round the same way.
    void cueSheetTracksRound()
    {
        // CD audio: 588 frames of 44.1 kHz stereo to a CD frame. Tracks of 190 frames (2.53 s),
        // 20 frames (0.27 s) and 210 frames (2.8 s).
        QVERIFY(WriteWavFrames(Path(QStringLiteral("disc.wav")), 420 * 588, 44100, 2));
        QFile cue(Path(QStringLiteral("disc.cue")));
        QVERIFY(cue.open(QIODevice::WriteOnly));
        // Index times are minutes, seconds and CD frames, 75 to the second: 00:02:40 is 2 * 75 +
        // 40 = 190 and 00:02:60 is 210. The last track runs to the end of the file at 420.
        cue.write("FILE \"disc.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                  "  TRACK 02 AUDIO\n    INDEX 01 00:02:40\n  TRACK 03 AUDIO\n    INDEX 01 00:02:60\n");
        // Closing writes out the buffered text; the reader opens the file by name and could
        // otherwise find it empty.
        cue.close();
        TTrackList list;
        QVERIFY(ReadCueSheetTracks(cue.fileName(), list));
        QCOMPARE(list.Tracks.size(), 3);
        QCOMPARE(list.Tracks[0].Seconds, 3);
        // 20 / 75 is 0.27 s, raised to the least length of 1.
        QCOMPARE(list.Tracks[1].Seconds, 1);
        QCOMPARE(list.Tracks[2].Seconds, 3);
        // The folder holds both the sheet and its wave file. Three tracks, not four, show that the
        // wave file is not added as a song.
        const TAudioFilesRead read = ReadAudioFiles({FDir->path()});
        QCOMPARE(read.List.Tracks.size(), 3);
        QCOMPARE(read.List.Tracks[0].Seconds, 3);
    }

    // Every track knows where its sound is: a file, its stretch of the file a cue sheet names,
    // or of the disc a sheet of raw sectors is. Sheets: the sheet's text; sources: "name" or
    // "name#start-end" in the folder (milliseconds, to the nearest, of CD frames).
    void everyTrackKnowsItsSource_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QStringList>("sources");
        // Starts at 0, 190 and 210 CD frames, which are 0, 2533 and 2800 ms: 190 * 1000 / 75 =
        // 2533.3.
        const QByteArray tracks = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:02:40\n"
                                  "  TRACK 03 AUDIO\n    INDEX 01 00:02:60\n";
        QTest::newRow("files") << QByteArray() << L({"a.wav", "b.wav"});
        // The last stretch has no end, since it runs to the end of the wave file.
        QTest::newRow("one wave file") << "FILE \"disc.wav\" WAVE\n" + tracks
                                       << L({"disc.wav#0-2533", "disc.wav#2533-2800", "disc.wav#2800-"});
        // A track that covers a file from its start to its end is named without a stretch. The
        // second starts at INDEX 01, one second in, and not at the gap marked by INDEX 00.
        QTest::newRow("a file a track")
            << QByteArray("FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:01:00\n")
            << L({"a.wav", "b.wav#1000-"});
        // For raw sectors the source is the sheet and not the .bin file. The last track has an end
        // here: 420 sectors / 75 = 5.6 s.
        QTest::newRow("raw sectors") << "FILE \"disc.bin\" BINARY\n" + tracks
                                     << L({"disc.cue#0-2533", "disc.cue#2533-2800", "disc.cue#2800-5600"});
        // The data track keeps its place in the list with an empty source, so the audio track
        // after it is still the second.
        QTest::newRow("data track") << QByteArray("FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                                                  "  TRACK 02 AUDIO\n    INDEX 01 00:02:40\n")
                                    << L({"", "disc.cue#2533-5600"});
    }
    void everyTrackKnowsItsSource()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QStringList, sources);
        // The files differ in length, 200, 300 and 420 CD frames of 588 samples each, and are
        // written for every row whether its sheet uses them or not.
        QVERIFY(WriteWavFrames(Path(QStringLiteral("a.wav")), 200 * 588, 44100, 2));
        QVERIFY(WriteWavFrames(Path(QStringLiteral("b.wav")), 300 * 588, 44100, 2));
        QVERIFY(WriteWavFrames(Path(QStringLiteral("disc.wav")), 420 * 588, 44100, 2));
        QFile bin(Path(QStringLiteral("disc.bin")));
        // Raw CD audio has 588 stereo 16-bit samples to a sector, 588 * 4 = 2352 bytes, so the
        // file is 420 sectors long.
        QVERIFY(bin.open(QIODevice::WriteOnly) && bin.resize(420 * 2352));
        bin.close();
        // Without a sheet the two wave files are given themselves; with one, only the sheet is
        // given and must lead to the sound files.
        QStringList given = {Path(QStringLiteral("a.wav")), Path(QStringLiteral("b.wav"))};
        if (!sheet.isEmpty()) {
            QFile cue(Path(QStringLiteral("disc.cue")));
            QVERIFY(cue.open(QIODevice::WriteOnly) && cue.write(sheet) == sheet.size());
            cue.close();
            given = {cue.fileName()};
        }
        const TAudioFilesRead read = ReadAudioFiles(given);
        QVERIFY(read.Unreadable.isEmpty());
        QStringList got;
        // The folder's name changes with each run, so it is cut out before comparing. A track
        // without a source becomes an empty string.
        for (const TTrack& t : read.List.Tracks)
            got.append(t.Source.IsEmpty() ? QString() : t.Source.ToText().replace(FDir->path() + u'/', QString()));
        QCOMPARE(got, sources);
    }

    // A cue sheet counts its tracks in CD frames (75 a second): the nearest second, half a
    // second up, and never 0 for a track that plays.
    void songSecondsOfCdFrames_data()
    {
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<int>("seconds");
        QTest::newRow("nothing") << qint64(0) << 0;
        // Negative counts give 0 and not the least length of 1.
        QTest::newRow("less than nothing") << qint64(-75) << 0;
        QTest::newRow("one frame") << qint64(1) << 1;
        // 112 / 75 = 1.493 and 113 / 75 = 1.507. As 75 is odd, no whole number of frames falls
        // exactly on a half second.
        QTest::newRow("just under 1.5 s") << qint64(112) << 1;
        QTest::newRow("just over 1.5 s") << qint64(113) << 2;
        // 4501 / 75 = 60.01: the extra frame does not push the song to the next second.
        QTest::newRow("a minute and a frame") << qint64(4501) << 60;
        QTest::newRow("60.49 s") << qint64(4537) << 60;
        QTest::newRow("60.51 s") << qint64(4538) << 61;
        QTest::newRow("the longest song") << qint64(32767) * 75 << MaxSongSeconds;
        // 86400 s is far above MaxSongSeconds and comes back whole. The conversion does not cap,
        // so whoever calls it has to apply the limit.
        QTest::newRow("a whole day") << qint64(24) * 3600 * 75 << 24 * 3600;
    }
    void songSecondsOfCdFrames()
    {
        QFETCH(qint64, frames);
        QFETCH(int, seconds);
        QCOMPARE(SongSecondsOfFrames(frames), seconds);
    }

    // The album's own title and artist: from the first file's album tag, and the artist that
    // every file shares (none when they differ); from a cue sheet its TITLE and PERFORMER.
    void albumTitleAndArtistComeFromTheFiles_data()
    {
        QTest::addColumn<QStringList>("artists");
        QTest::addColumn<QStringList>("albums");
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("albumArtist");
        QTest::newRow("one artist") << L({"Band", "Band", "Band"}) << L({"Tape", "Tape", "Tape"}) << "Tape" << "Band";
        // One differing artist is enough to leave the album artist empty; the majority does not
        // win.
        QTest::newRow("a guest among them") << L({"Band", "Guest", "Band"}) << L({"Tape", "Tape", "Tape"}) << "Tape"
                                           << QString();
        // An empty album tag is passed over, and the next one counts even if a later file says
        // otherwise.
        QTest::newRow("the first album tag there is") << L({"Band", "Band", "Band"}) << L({"", "Tape", "Other"})
                                                     << "Tape" << "Band";
        QTest::newRow("no tags") << L({"", "", ""}) << L({"", "", ""}) << QString() << QString();
    }
    void albumTitleAndArtistComeFromTheFiles()
    {
        QFETCH(QStringList, artists);
        QFETCH(QStringList, albums);
        QFETCH(QString, albumTitle);
        QFETCH(QString, albumArtist);
        // The track numbers 1, 2 and 3 fix the order of the rows, so the artists can be compared
        // by index below.
        for (int i = 0; i < artists.size(); ++i)
            QVERIFY(WriteWav(Path(QStringLiteral("%1.wav").arg(i + 1)), 500,
                             {QStringLiteral("Song %1").arg(i + 1), artists[i], albums[i], i + 1}));
        const TAudioFilesRead read = ReadAudioFiles({FDir->path()});
        QCOMPARE(read.List.Tracks.size(), artists.size());
        QCOMPARE(read.List.AlbumTitle, albumTitle);
        QCOMPARE(read.List.AlbumArtist, albumArtist);
        // Each track keeps its own artist, also where the album has none.
        for (int i = 0; i < artists.size(); ++i)
            QCOMPARE(read.List.Tracks[i].Artist, artists[i]);
    }
    void aCueSheetNamesItsAlbum()
    {
        // 150 CD frames are 2 s, so the index at 00:01:00 gives two tracks of one second.
        QVERIFY(WriteWavFrames(Path(QStringLiteral("disc.wav")), 150 * 588, 44100, 2));
        QFile cue(Path(QStringLiteral("disc.cue")));
        QVERIFY(cue.open(QIODevice::WriteOnly));
        // TITLE and PERFORMER ahead of the first TRACK belong to the album; after a TRACK line
        // they belong to that track.
        cue.write("PERFORMER \"The Band\"\nTITLE \"Live Tape\"\nFILE \"disc.wav\" WAVE\n  TRACK 01 AUDIO\n"
                  "    TITLE \"Opening\"\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Closing\"\n"
                  "    PERFORMER \"A Guest\"\n    INDEX 01 00:01:00\n");
        cue.close();
        TTrackList list;
        QVERIFY(ReadCueSheetTracks(cue.fileName(), list));
        QCOMPARE(list.AlbumTitle, QStringLiteral("Live Tape"));
        QCOMPARE(list.AlbumArtist, QStringLiteral("The Band"));
        QCOMPARE(Titles(list), L({"Opening", "Closing"}));
        QCOMPARE(list.Tracks[1].Artist, QStringLiteral("A Guest"));
        // The audio file the sheet names is not read again as a song of its own.
        const TAudioFilesRead read = ReadAudioFiles({FDir->path()});
        QCOMPARE(Titles(read.List), L({"Opening", "Closing"}));
        QCOMPARE(read.List.AlbumTitle, QStringLiteral("Live Tape"));
    }

    // What cannot be read is named as it was given and the rest is read; a folder's files that
    // are no audio files by name are not tried at all.
    void unreadableFilesAreNamedAndTheRestRead()
    {
        // An audio suffix on bytes that are no audio: it passes the check by name and fails only
        // when it is read.
        const QString noise = Path(QStringLiteral("noise.wav"));
        {
            QFile f(noise);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\x5a'));
        }
        // Opening for writing and closing again leaves a file of no bytes.
        const QString empty = Path(QStringLiteral("empty.flac"));
        {
            QFile f(empty);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The capital suffix shows that names are matched without regard to case.
        QVERIFY(WriteWav(Path(QStringLiteral("GOOD.WAV")), 1500, {QStringLiteral("Good"), {}, {}, 1}));
        {
            QFile notes(Path(QStringLiteral("notes.txt")));
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("Side A\n");
        }
        TAudioFileInfo info;
        QString error;
        QVERIFY(!ReadAudioFile(noise, info, &error));
        QVERIFY(!error.isEmpty());
        // A file that does not exist fails in the same way, by returning false.
        QVERIFY(!ReadAudioFile(Path(QStringLiteral("missing.mp3")), info, &error));

        TAudioFilesRead read = ReadAudioFiles({FDir->path()});
        QCOMPARE(Titles(read.List), L({"Good"}));
        // 1500 ms are exactly 1.5 s and round up to 2.
        QCOMPARE(read.List.Tracks[0].Seconds, 2);
        // The test makes no claim on the order of this list, so a copy is sorted first. notes.txt
        // must not be in it.
        QStringList unreadable = read.Unreadable;
        unreadable.sort();
        QCOMPARE(unreadable, (QStringList{empty, noise}));
        // A file named by the user is tried whatever its name.
        read = ReadAudioFiles({Path(QStringLiteral("notes.txt"))});
        QVERIFY(read.List.Tracks.isEmpty());
        QCOMPARE(read.Unreadable, QStringList{Path(QStringLiteral("notes.txt"))});
        // A sheet that is none.
        TTrackList list;
        QVERIFY(!ReadCueSheetTracks(Path(QStringLiteral("notes.txt")), list));
        // The suffixes are listed in small letters and without the dot.
        QVERIFY(AudioFileSuffixes().contains(QStringLiteral("wav")));
        QVERIFY(!AudioFileSuffixes().contains(QStringLiteral("txt")));
    }

    // RIFF INFO and ID3v1 texts carry no character set: UTF-8 where they are valid UTF-8,
    // Windows-1252 otherwise.
    void legacyTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("win1252");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        // The dash, the curly quotes and the euro sign lie in the range 0x80 to 0x9F of
        // Windows-1252, where Latin-1 has control codes. Reading the bytes as Latin-1 would
        // therefore fail here.
        const QString title = QStringLiteral("Caf\u00e9 \u2013 \u201cLive\u201d \u20ac5");
        const QString artist = QStringLiteral("D\u00e9j\u00e0 Vu \u0152uvre");
        QTest::newRow("RIFF INFO in Windows-1252") << "wav" << true << title << artist;
        QTest::newRow("RIFF INFO in UTF-8") << "wav" << false << title << artist;
        QTest::newRow("ID3v1 in Windows-1252") << "mp3" << true << title << artist;
        QTest::newRow("ID3v1 in UTF-8") << "mp3" << false << QStringLiteral("Caf\u00e9 \u2013 Live") << artist;
        // ASCII text has the same bytes in both character sets, so the flag makes no difference.
        QTest::newRow("ID3v1 in ASCII") << "mp3" << true << QStringLiteral("Plain Title") << QStringLiteral("Band");
    }
    void legacyTexts()
    {
        QFETCH(QString, kind);
        QFETCH(bool, win1252);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        const QString file = Path(QStringLiteral("tagged.") + kind);
        if (kind == QLatin1String("wav")) {
            // The album in Windows-1252 is the bytes C9 74 E9. C9 opens a two-byte UTF-8 sequence
            // that 74 cannot continue, so the text is not valid UTF-8 and the other character set
            // is used.
            TTags tags {title, artist, QStringLiteral("\u00c9t\u00e9"), 3};
            tags.Win1252 = win1252;
            QVERIFY(WriteWavFrames(file, 8000, 8000, 1, TSignal::Square, tags));
        } else {
            if (Encoder(kind).isEmpty())
                QSKIP("lame is not installed");
            // Encoded without tags, so the texts read back can only come from the ID3v1 block
            // added next.
            QVERIFY(WriteEncodedFrames(file, kind, 44100, {}));
            auto bytes = [win1252](const QString& s) { return win1252 ? ToWin1252(s) : s.toUtf8(); };
            QVERIFY(AppendId3v1(file, bytes(title), bytes(artist), bytes(QStringLiteral("\u00c9t\u00e9")), 3));
        }
        TAudioFileInfo info;
        // The error text is optional and is left out here.
        QVERIFY(ReadAudioFile(file, info));
        QCOMPARE(info.Title, title);
        QCOMPARE(info.Artist, artist);
        QCOMPARE(info.Album, QStringLiteral("\u00c9t\u00e9"));
        QCOMPARE(info.Track, 3);
    }

    // Rows go by disc, then track, then folder and file name in natural order; each file is
    // read once however it was named. Files: "path|disc|track|title"; given: the paths handed
    // over, "." for the folder, "link->target" for a symbolic link made first.
    // A WAV file's track, under either key the tools write it.
    void wavTrackUnderEitherKey_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("IPRT") << QByteArray("IPRT");
        QTest::newRow("ITRK") << QByteArray("ITRK");
    }
    void wavTrackUnderEitherKey()
    {
        QFETCH(QByteArray, key);
        TTags tags {QStringLiteral("Song"), QStringLiteral("Band"), QStringLiteral("Album"), 7};
        // Only a pointer into key is handed over; key lives to the end of the function, past the
        // write that uses it.
        tags.TrackKey = key.constData();
        const QString file = FDir->filePath(QStringLiteral("song.wav"));
        QVERIFY(WriteWav(file, 1000, tags));
        TAudioFileInfo info;
        QVERIFY(ReadAudioFile(file, info));
        QCOMPARE(info.Track, 7);
    }

    // The row format is the "path|disc|track|title" one described ahead of wavTrackUnderEitherKey.
    // A 0 for disc or track means no number.
    void orderAndDuplicates_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("titles");
        // By file name alone the discs would mix: 01 Intro, 01 Other, 02 End, 02 Song. The disc
        // has to be compared before the name.
        QTest::newRow("a double album goes disc by disc")
            << L({"01 Intro.flac|1|1|A1", "02 Song.flac|1|2|A2", "01 Other.flac|2|1|B1", "02 End.flac|2|2|B2"})
            << L({"."}) << L({"A1", "A2", "B1", "B2"});
        // c and a have no disc number and stay ahead of disc 2, in track order 1 and 2.
        QTest::newRow("no disc number is the first disc")
            << L({"a.flac|0|2|A2", "b.flac|2|1|B1", "c.flac|0|1|A1"}) << L({"."})
            << L({"A1", "A2", "B1"});
        // Track 0 goes last, so it cannot be sorted as a plain number. By name a.flac would come
        // first.
        QTest::newRow("numbered tracks before unnumbered ones")
            << L({"a.flac|0|0|Z", "b.flac|0|2|Two", "c.flac|0|1|One"}) << L({"."})
            << L({"One", "Two", "Z"});
        // Plain text order would put "track 10" before "track 9", and the capital T ahead of both
        // small ones.
        QTest::newRow("names in natural order, case aside")
            << L({"track 10.flac|0|0|t10", "Track 9.flac|0|0|t9", "track 1.flac|0|0|t1"}) << L({"."})
            << L({"t1", "t9", "t10"});
        // The folder decides before the file name: both files of cd9 come before the one of cd10.
        QTest::newRow("folders in natural order")
            << L({"cd10/a.flac|0|0|X10", "cd9/a.flac|0|0|X9", "cd9/b.flac|0|0|Y9"}) << L({"."})
            << L({"X9", "Y9", "X10"});
        QTest::newRow("a folder and a file in it")
            << L({"a.flac|0|1|A", "b.flac|0|2|B"}) << L({".", "a.flac"}) << L({"A", "B"});
        // Six paths lead to two files. Comparing the paths as text would not be enough, since the
        // link has a name of its own.
        QTest::newRow("one file by several paths")
            << L({"a.flac|0|1|A", "sub/b.flac|0|2|B"})
            << L({"a.flac", "./a.flac", "sub/../a.flac", "link.flac->a.flac", "sub/b.flac", "sub/./b.flac"})
            << L({"A", "B"});
        // The file is reached through two folders, one of them a link, and still counts once.
        QTest::newRow("a linked folder beside the real one")
            << L({"real/a.flac|0|1|A"}) << L({"real", "alias->real"}) << L({"A"});
    }
    void orderAndDuplicates()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, given);
        QFETCH(QStringList, titles);
        if (Encoder(QStringLiteral("flac")).isEmpty())
            QSKIP("flac is not installed");
        const QDir dir(FDir->path());
        for (const QString& row : std::as_const(files)) {
            const QStringList f = row.split(u'|');
            const QString file = dir.filePath(f[0]);
            // Makes the folders in the row's path first; the encoder's output file needs its
            // folder to be there.
            QVERIFY(dir.mkpath(QFileInfo(file).path()));
            TTags tags {f[3], QStringLiteral("Band"), QStringLiteral("Album"), f[2].toInt()};
            tags.Disc = f[1].toInt();
            QVERIFY(WriteEncodedFrames(file, QStringLiteral("flac"), 4410, tags));
        }
        QStringList paths;
        for (const QString& g : std::as_const(given)) {
            const qsizetype arrow = g.indexOf(QStringLiteral("->"));
            if (arrow < 0) {
                // The path is joined as text, so "sub/../a.flac" reaches the reader just as the
                // row spells it.
                paths.append(g == QLatin1String(".") ? dir.path() : dir.path() + u'/' + g);
                continue;
            }
            const QString link = dir.filePath(g.left(arrow));
            // The target comes first and the link's name second, the reverse of the row. For
            // "link.flac->a.flac" the arrow is at 9, the link is the first 9 characters and the
            // target starts at 11.
            QVERIFY(QFile::link(dir.filePath(g.mid(arrow + 2)), link));
            paths.append(link);
        }
        const TAudioFilesRead read = ReadAudioFiles(paths);
        QVERIFY(read.Unreadable.isEmpty());
        QCOMPARE(Titles(read.List), titles);
    }

    // Progress counts each file once, of the files found; a set cancel flag stops the read
    // and gives no tracks.
    void progressAndCancel()
    {
        for (int i = 1; i <= 6; ++i)
            QVERIFY(WriteWav(Path(QStringLiteral("%1.wav").arg(i)), 500));
        QList<QPair<int, int>> reports;
        // Declared ahead of the progress object, which keeps only its address; the flag has to
        // outlive every read that uses it.
        std::atomic_bool cancel {false};
        TReadProgress progress;
        progress.Cancel = &cancel;
        progress.Report = [&reports](int done, int found) { reports.append({done, found}); };
        // 3.wav is given a second time next to its folder, so the total must be 6 and not 7.
        TAudioFilesRead read = ReadAudioFiles({FDir->path(), Path(QStringLiteral("3.wav"))}, progress);
        QVERIFY(!read.Cancelled);
        QCOMPARE(read.List.Tracks.size(), 6);
        QVERIFY(!reports.isEmpty());
        // The first report comes with nothing done but the total already known, so finding the
        // files and dropping duplicates ends before the reading starts.
        QCOMPARE(reports.front(), qMakePair(0, 6));
        QCOMPARE(reports.back(), qMakePair(6, 6));
        // Equal counts in a row are allowed; only a step back fails.
        for (qsizetype i = 1; i < reports.size(); ++i)
            QVERIFY(reports[i].first >= reports[i - 1].first);

        // Cancelled after the second file.
        progress.Report = [&cancel](int done, int) {
            // Set from inside the report while the read is running. The test counts on one report
            // carrying exactly 2.
            if (done == 2)
                cancel = true;
        };
        read = ReadAudioFiles({FDir->path()}, progress);
        QVERIFY(read.Cancelled);
        // The files done before the stop are dropped too, so a cancelled read never looks like a
        // short album.
        QVERIFY(read.List.Tracks.isEmpty());
        QVERIFY(read.Unreadable.isEmpty());
    }

    // Longer than a song time holds (546:07): named and left out, the rest is read.
    void filesTooLongForASongAreLeftOut()
    {
        // Ten hours of 100 Hz 8-bit mono is 3.6 MB.
        const QString tenHours = Path(QStringLiteral("ten hours.wav"));
        // 36000 s at 100 frames a second, one byte each. The low rate and 8 bits keep hours of
        // sound small.
        QVERIFY(WriteWavFrames(tenHours, qint64(36000) * 100, 100, 1, TSignal::Square, {}, 8));
        // Exactly 32767 s, the longest time allowed, so the limit itself still counts as a song.
        QVERIFY(WriteWavFrames(Path(QStringLiteral("limit.wav")), qint64(32767) * 100, 100, 1, TSignal::Square, {}, 8));
        TAudioFilesRead read = ReadAudioFiles({FDir->path()});
        QCOMPARE(read.TooLong, QStringList {tenHours});
        QCOMPARE(read.List.Tracks.size(), 1);
        QCOMPARE(read.List.Tracks[0].Seconds, MaxSongSeconds);

        // A cue sheet's track as well: the sheet's first minute is a song, the rest is not.
        QFile cue(Path(QStringLiteral("long.cue")));
        QVERIFY(cue.open(QIODevice::WriteOnly));
        // The index 01:00:00 is one minute, not one hour. Track 2 gets the remaining 36000 - 60 =
        // 35940 s, which is above 32767.
        cue.write("FILE \"ten hours.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                  "  TRACK 02 AUDIO\n    INDEX 01 01:00:00\n");
        cue.close();
        read = ReadAudioFiles({FDir->path()});
        // The wave file now belongs to the sheet and is no longer named itself. The entry is the
        // sheet's path with the track number, as the file alone would not tell which track is
        // missing.
        QCOMPARE(read.TooLong, QStringList {QDir::toNativeSeparators(cue.fileName()) + QStringLiteral(", track 2")});
        QCOMPARE(read.List.Tracks.size(), 2);
        // The sheet's track is expected first, although limit.wav comes before long.cue by name.
        QCOMPARE(read.List.Tracks[0].Seconds, 60);
        QCOMPARE(read.List.Tracks[1].Seconds, MaxSongSeconds);
    }
};

// Reading files needs no window system, so the tests run with a core application only and also
// work without a display.
QTEST_GUILESS_MAIN(TAudioFilesTest)
#include "audiofiles_test.moc"
