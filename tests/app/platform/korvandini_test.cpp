// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvandini.h"
#include "scriptedresponder.h"
#include "settingspath.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A byte string with the NULs it holds.
template <std::size_t N> QByteArray Bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 drops just that one. Passing the length keeps a
    // NUL in the middle: without it, the row that holds \x00 would end right after \xFF\xFE.
    return QByteArray(text, N - 1);
}
} // namespace

// Each test works on real files or on the in-memory store and checks both what TKorvandIni returns
// and the exact bytes left behind. Tests that give no path rely on init(), which points the
// default Korvand.ini into a fresh folder. Tests that need a special file pass its path to the
// constructor. Where warnings matter, a TScriptedResponder is set up before the first read and its
// Messages are counted afterwards.
class TKorvandIniTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before each test function and each data row, so no row sees a file
        // left by another. Replacing the old QTemporaryDir also deletes its folder.
        FDir.reset(new QTemporaryDir);
        // This has to be set before a TKorvandIni is made without a path, since its default file
        // name is taken from this folder.
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    void writesThenReadsBackWithoutRegardToCase()
    {
        TKorvandIni ini;
        QCOMPARE(ini.FileName(), FDir->path() + QStringLiteral("/Korvand.ini"));
        QVERIFY(ini.WriteString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("My Tapes")));
        QVERIFY(ini.WriteInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 18));
        // A second object with nothing set on it shows that the values come from the shared file
        // and not from the first object's own state.
        TKorvandIni other;
        QCOMPARE(other.ReadString(QStringLiteral("brand"), QStringLiteral("CAPTION"), QString()),
                 QStringLiteral("My Tapes"));
        QCOMPARE(other.ReadInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 0), 18);
        // Writing under another case must change the existing key. The older object then has to
        // return "B", so neither a second key nor a stale copy of "My Tapes" may get in the way.
        QVERIFY(other.WriteString(QStringLiteral("BRAND"), QStringLiteral("caption"), QStringLiteral("B")));
        QCOMPARE(ini.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString()), QStringLiteral("B"));
    }

    // The reads use -1 as their default, so -1 in a row means the text was refused. The negative
    // row uses -7 to stay distinct from that.
    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<int>("asInt16");
        QTest::newRow("plain") << QStringLiteral("42") << 42 << 42;
        QTest::newRow("negative") << QStringLiteral("-7") << -7 << -7;
        // A dollar sign marks hexadecimal, as in Pascal: $1F is 1 * 16 + 15 = 31.
        QTest::newRow("hex") << QStringLiteral("$1F") << 31 << 31;
        // Digits followed by other text are refused as a whole; the result is the default and not
        // 12.
        QTest::newRow("garbage") << QStringLiteral("12abc") << -1 << -1;
        // The key exists here but its value is empty, which gives the default just as unreadable
        // text does.
        QTest::newRow("empty") << QString() << -1 << -1;
        // 40000 fits an int but is above 32767, so ReadInt16 gives the default instead of wrapping
        // round to -25536.
        QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << 40000 << -1;
        // The number is above 2147483647, so both reads fall back to the default.
        QTest::newRow("beyond 32 bits") << QStringLiteral("99999999999") << -1 << -1;
    }
    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, asInt);
        QFETCH(int, asInt16);
        TKorvandIni ini;
        QVERIFY(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), text));
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -1), asInt);
        QCOMPARE(ini.ReadInt16(QStringLiteral("S"), QStringLiteral("K"), -1), asInt16);
    }

    void keepsOtherLinesAndErasesSections()
    {
        QFile f(FDir->path() + QStringLiteral("/Korvand.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; comment\n[A]\nx=1\n\n[B]\ny=2\n");
        // Closing flushes the bytes, so the object below finds the complete file.
        f.close();
        TKorvandIni ini;
        // A new key goes after the last key of its section, before the blank line that separates
        // it from [B].
        QVERIFY(ini.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3")));
        // Erasing takes the header and y=2 with it, but the blank line above [B] stays, which is
        // why the expected text ends in two line ends.
        QVERIFY(ini.EraseSection(QStringLiteral("B")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("; comment\n[A]\nx=1\nz=3\n\n"));
    }

    // What the program writes in a session: a key it changes and a section it adds. Every
    // other line goes back byte for byte, whatever its encoding, line end or oddity.
    void linesNotWrittenSurviveByteForByte_data()
    {
        // Both columns are byte arrays because the rows mix encodings; a QString would have
        // decoded them before the comparison.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("reads"); // section, key, value: what the file then gives
        // In Windows-1252 \xFC is ü and \x80 is the euro sign, while Latin-1 has a control
        // character at \x80. The added section must follow the file in two ways: CR LF line ends,
        // and ü written as the single byte \xFC.
        QTest::newRow("Windows-1252 with a section of the user's, CR LF")
            << QByteArray("; Korvander settings\r\n[Custom]\r\nOwner=M\xFCller\r\nNote=Caf\xE9 \x80 5\r\n\r\n"
                          "[Features]\r\nMarkSongsOnTape=0\r\n")
            << QByteArray("; Korvander settings\r\n[Custom]\r\nOwner=M\xFCller\r\nNote=Caf\xE9 \x80 5\r\n\r\n"
                          "[Features]\r\nMarkSongsOnTape=1\r\n\r\n[FileList]\r\nAutoLoad=/home/m\xFCller/"
                          "Tapes.mus\r\n")
            << QStringList { QStringLiteral("Custom"), QStringLiteral("Owner"), QStringLiteral("Müller"),
                   QStringLiteral("Custom"), QStringLiteral("Note"), QStringLiteral("Café € 5") };
        // \xFF and a \xC3 followed by "(" are not valid UTF-8, and \x81 has no character in
        // Windows-1252, so it is expected back as U+0081. In the changed line the spaces round the
        // equals sign stay, while "; off" counts as part of the old value and goes with it.
        QTest::newRow("bytes no encoding makes sense of")
            << Bytes("[Custom]\nKey=\xFF\xFE\x00\xC3(\x81\n\x8D\x8F\x90\x9D\xC0\xAF\n[Features]\n"
                     "MarkSongsOnTape = 0 ; off\n")
            << Bytes("[Custom]\nKey=\xFF\xFE\x00\xC3(\x81\n\x8D\x8F\x90\x9D\xC0\xAF\n[Features]\n"
                     "MarkSongsOnTape = 1\n\n[FileList]\nAutoLoad=/home/m\xFCller/Tapes.mus\n")
            << QStringList { QStringLiteral("Custom"), QStringLiteral("Key"),
                   QStringLiteral("ÿþ") + QChar(0) + QStringLiteral("Ã(") + QChar(0x81) };
        // The mark at the start stays and the added path is written as UTF-8. The key keeps its
        // lower case although it is written as MarkSongsOnTape. The literals are split before "e"
        // because a hex escape would otherwise take that letter as another digit.
        QTest::newRow("UTF-8 with a byte order mark")
            << QByteArray("\xEF\xBB\xBF; Gr\xC3\xB6\xC3\x9F"
                          "e\n[Features]\nmarksongsontape=0\n")
            << QByteArray("\xEF\xBB\xBF; Gr\xC3\xB6\xC3\x9F"
                          "e\n[Features]\nmarksongsontape=1\n\n[FileList]\n"
                          "AutoLoad=/home/m\xC3\xBCller/Tapes.mus\n")
            << QStringList();
        // Decoding goes line by line: A is valid UTF-8 and B is not, yet both read as "Größe". The
        // path added to such a mixed file is expected in Windows-1252.
        QTest::newRow("UTF-8 and Windows-1252 lines side by side")
            << QByteArray("[Custom]\nA=Gr\xC3\xB6\xC3\x9F"
                          "e\nB=Gr\xF6\xDF"
                          "e\n[Features]\nMarkSongsOnTape=0\n")
            << QByteArray("[Custom]\nA=Gr\xC3\xB6\xC3\x9F"
                          "e\nB=Gr\xF6\xDF"
                          "e\n[Features]\nMarkSongsOnTape=1\n\n"
                          "[FileList]\nAutoLoad=/home/m\xFCller/Tapes.mus\n")
            << QStringList { QStringLiteral("Custom"), QStringLiteral("A"), QStringLiteral("Größe"),
                   QStringLiteral("Custom"), QStringLiteral("B"), QStringLiteral("Größe") };
        // The last line must be given a line end before the blank line and the new header, or the
        // header would become part of the value of Last.
        QTest::newRow("no line end after the last line")
            << QByteArray("[Features]\nMarkSongsOnTape=0\n[Custom]\nLast=\xE9t\xE9")
            << QByteArray("[Features]\nMarkSongsOnTape=1\n[Custom]\nLast=\xE9t\xE9\n\n[FileList]\n"
                          "AutoLoad=/home/m\xFCller/Tapes.mus\n")
            << QStringList { QStringLiteral("Custom"), QStringLiteral("Last"), QStringLiteral("été") };
    }
    void linesNotWrittenSurviveByteForByte()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, reads);
        const QString path = FDir->filePath(QStringLiteral("Korvand.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        TKorvandIni ini;
        // This key is in each row's input, so the write replaces a value in place.
        QVERIFY(ini.WriteBool(QStringLiteral("Features"), QStringLiteral("MarkSongsOnTape"), true));
        // No row has a [FileList] section, so this write has to add one at the end. The ü in the
        // path shows which encoding was chosen for the new line.
        QVERIFY(ini.WriteString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"),
            QStringLiteral("/home/müller/Tapes.mus")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
        QCOMPARE(ini.ReadString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QString()),
            QStringLiteral("/home/müller/Tapes.mus"));
        // WriteBool stores true as 1, so the value can be read as an integer too.
        QCOMPARE(ini.ReadInteger(QStringLiteral("Features"), QStringLiteral("MarkSongsOnTape"), -1), 1);
        // The list is read in threes: six strings give i = 0 and i = 3, and an empty list skips
        // the loop. The default "?" differs from the expected values, so a missing key is noticed.
        for (qsizetype i = 0; i + 2 < reads.size(); i += 3)
            QCOMPARE(ini.ReadString(reads[i], reads[i + 1], QStringLiteral("?")), reads[i + 2]);
    }

    // A value the program writes reads back as it was: in the file's own encoding where that
    // holds it and reads back so, else in the other (the key of a line may force the whole
    // line into UTF-8).
    void writtenValuesReadBackInTheFilesEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // A lone \xA9 is © in Windows-1252 but not valid UTF-8, so this comment line alone settles
        // the encoding of the file.
        const QByteArray legacy("; \xA9 1994\n[S]\n");
        // \xC2\xA9 is the same sign in UTF-8. There is no byte order mark, so the encoding has to
        // be told from the content.
        const QByteArray unicode("; \xC2\xA9 1994\n[S]\n");
        QTest::newRow("Windows-1252 file, a Windows-1252 value")
            << legacy << QStringLiteral("K") << QStringLiteral("Müller € 5")
            << legacy + "K=M\xFCller \x80 5\n";
        // In Windows-1252 this value would be the bytes \xC3\xA9, which read back as "é" in UTF-8.
        // The line is therefore written in UTF-8, with two bytes for each of the two characters.
        QTest::newRow("Windows-1252 file, a value whose bytes would read as UTF-8")
            << legacy << QStringLiteral("K") << QStringLiteral("Ã©") << legacy + "K=\xC3\x83\xC2\xA9\n";
        // Windows-1252 has no Cyrillic letters, so this one line is UTF-8 in a file that otherwise
        // is not.
        QTest::newRow("Windows-1252 file, a value Windows-1252 cannot hold")
            << legacy << QStringLiteral("K") << QStringLiteral("Москва")
            << legacy + "K=\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\n";
        QTest::newRow("UTF-8 file, a Windows-1252 value")
            << unicode << QStringLiteral("K") << QStringLiteral("Müller") << unicode + "K=M\xC3\xBCller\n";
        // The key has to be found by its decoded text. Since a line is read in one encoding, the
        // new value turns the key's \xF6 and \xDF into UTF-8 as well.
        QTest::newRow("Windows-1252 key of the user's, a value only UTF-8 holds") << legacy
                + "Gr\xF6\xDF"
                  "e = alt\n" << QStringLiteral("Größe") << QStringLiteral("Москва")
                                                                                  << legacy
                + "Gr\xC3\xB6\xC3\x9F"
                  "e = \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\n";
        // The lookup ignores case, but what stands before the value, here a lower-case k, a tab
        // and two spaces, is kept.
        QTest::newRow("the key keeps its spelling and spacing")
            << legacy + "k\t=  alt\n"
            << QStringLiteral("K") << QStringLiteral("neu") << legacy + "k\t=  neu\n";
    }
    void writtenValuesReadBackInTheFilesEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QFile f(FDir->filePath(QStringLiteral("Korvand.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        TKorvandIni ini;
        QVERIFY(ini.WriteString(QStringLiteral("S"), key, value));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
        // A new object and a lower-case section name make this a read from the file, not an echo
        // of what was just written.
        QCOMPARE(TKorvandIni().ReadString(QStringLiteral("s"), key, QString()), value);
    }

    void withoutAHomeTheSettingsStayInMemory()
    {
        // The responder has to exist before the first access to the settings so that the warning
        // is recorded in its Messages.
        TScriptedResponder answers;
        QTemporaryDir cwd;
        const QString start = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cwd.path()));
        // The guard is declared after cwd and so runs before it is destroyed: the program leaves
        // the folder before the folder is deleted, even when a check fails.
        const auto back = qScopeGuard([&start] { QDir::setCurrent(start); });
        // A path below InMemorySettingsFolder() selects the store in memory; the file name after
        // it tells one set of settings from another.
        const QString path = InMemorySettingsFolder() + QStringLiteral("/Korvand.ini");
        TKorvandIni one(path);
        QCOMPARE(one.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("none")),
            QStringLiteral("none"));
        QVERIFY(
            one.WriteString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("My Tapes")));
        QVERIFY(one.WriteInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 18));
        // Another object on the same name sees it, as with a file; another name is another file.
        TKorvandIni two(path);
        QCOMPARE(two.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString()),
            QStringLiteral("My Tapes"));
        // The erase goes through one object and is checked through the other, so both must work on
        // the same stored data.
        QVERIFY(two.EraseSection(QStringLiteral("Grids")));
        QCOMPARE(one.ReadInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 0), 0);
        QCOMPARE(TKorvandIni(InMemorySettingsFolder() + QStringLiteral("/Other.ini"))
                     .ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString()),
            QString());
        // Nothing is written to disk, not even beside the program.
        QVERIFY(QDir(cwd.path()).isEmpty());
        // The user is told once where the settings would have gone.
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        QVERIFY2(answers.Messages[0].Text.contains(QStringLiteral("~/.config/korvander/Korvand.ini")),
            qPrintable(answers.Messages[0].Text));
    }

    void valueWithLineBreakStaysOneKey()
    {
        TKorvandIni ini;
        // Written as it is, this value would make three lines: K=a, a header [X] and b=1. Finding
        // nothing under X shows that the break did not start a new section.
        QVERIFY(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\n[X]\nb=1")));
        QCOMPARE(ini.ReadString(QStringLiteral("X"), QStringLiteral("b"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void hostileFileGivesDefaultsAndIsReportedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << QStringLiteral("fifo");
        QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("a regular file over 4 MB") << QStringLiteral("huge");
    }
    void hostileFileGivesDefaultsAndIsReportedOnce()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Korvand.ini"));
        const QByteArray name = QFile::encodeName(path);
        qint64 hugeSize = 0;
        if (kind == QStringLiteral("fifo")) {
            // Nothing has the pipe open for writing, so a plain blocking open for reading would
            // wait for ever.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QStringLiteral("zero")) {
            // /dev/zero has no end, so reading until the end of the file would not finish.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file starts with a valid key, so returning "default" and not "v" shows that the
            // size made the reader refuse the whole file.
            f.write("[S]\nK=v\n");
            // 4 * 1024 * 1024 + 1 is 4194305, one byte above the size that
            // fileAtTheSizeLimitIsRead() expects to work.
            QVERIFY(f.resize(4 * 1024 * 1024 + 1));
            hugeSize = f.size();
        }
        TScriptedResponder answers;
        TKorvandIni ini(path);
        // Read in a thread, so a read that never ends fails the test instead of hanging it.
        for (int round = 0; round < 2; ++round) {
            // A promise can be fulfilled once, so each round makes its own. The second round shows
            // that a repeated read brings no second warning.
            std::promise<QString> read;
            std::future<QString> result = read.get_future();
            // The thread is detached because joining one that is stuck would hang the test as
            // well. The lambda is mutable since set_value() changes the promise it owns.
            std::thread([&ini, promise = std::move(read)]() mutable {
                promise.set_value(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("default")));
            }).detach();
            if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                qCritical("reading %s did not end", name.constData());
                // A stuck thread still uses ini, which lives on this stack frame. Returning would
                // destroy it under the thread, so the process ends at once without running
                // destructors.
                std::_Exit(1);
            }
            QCOMPARE(result.get(), QStringLiteral("default"));
        }
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        QVERIFY2(answers.Messages[0].Text.contains(path), qPrintable(answers.Messages[0].Text));

        // Nothing is written over what is there.
        QVERIFY(!ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new")));
        const QFileInfo after(path);
        if (kind == QStringLiteral("fifo")) {
            struct stat st {};
            // lstat() looks at the path itself without following a link, so a regular file put in
            // the pipe's place would show here.
            QCOMPARE(::lstat(name.constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else if (kind == QStringLiteral("zero")) {
            // The link must still be there and not have been replaced by a new settings file.
            QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
        } else {
            QCOMPARE(after.size(), hugeSize);
        }
    }

    void fileAtTheSizeLimitIsRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Korvand.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[S]\nK=v\n");
        // Exactly 4194304 bytes are still accepted, so the limit is inclusive. The padding follows
        // the line of K and must not change its value.
        QVERIFY(f.resize(4 * 1024 * 1024));
        f.close();
        TScriptedResponder answers;
        TKorvandIni ini(path);
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("default")), QStringLiteral("v"));
        QVERIFY(answers.Messages.isEmpty());
    }

    void unwritableFolderReportsFailure()
    {
        // Folders cannot be created under /proc, not even by the superuser, so the write fails
        // whoever runs the test.
        TKorvandIni ini(QStringLiteral("/proc/korvander-no-such/Korvand.ini"));
        QVERIFY(!ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
        // The value that could not be saved is not kept in memory either: the read gives the
        // default "d" and not "v".
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    }

private:
    // Held by pointer so that init() can put a new folder in its place for each test.
    std::unique_ptr<QTemporaryDir> FDir;
};

QTEST_MAIN(TKorvandIniTest)
#include "korvandini_test.moc"
