// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuetext.h"

#include "win1252.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// libcue copies a text into a buffer of 1024 bytes; a longer one would be cut mid-character.
// Titles are cut to fit; a file name that does not fit is refused.
constexpr int MaxTextChars = 250;
// Counts UTF-8 bytes plus one for each quote, which PlainText writes as two. The rest of libcue's
// 1024 leaves room for the space PlainText may add.
constexpr int MaxNameBytes = 1000;

// A track as gathered line by line, before it is checked as a whole. An index of -1 has not been
// seen yet. Each index keeps the FILE line it stood under, as a new FILE line may come between
// INDEX 00 and INDEX 01. Line lets an error found after the last line still point at the TRACK
// line.
struct TPendingTrack {
    QString Mode;
    QString Title;
    QString Performer;
    int Pregap = 0;
    int Postgap = 0;
    int Index0 = -1;
    int Index0File = -1;
    int Index1 = -1;
    int Index1File = -1;
    int Line = 0;
};

// The track modes libcue knows, as its grammar spells them.
const QStringList& TrackModes()
{
    static const QStringList modes{QStringLiteral("AUDIO"),      QStringLiteral("MODE1/2048"),
                                   QStringLiteral("MODE1/2352"), QStringLiteral("MODE2/2336"),
                                   QStringLiteral("MODE2/2048"), QStringLiteral("MODE2/2342"),
                                   QStringLiteral("MODE2/2332"), QStringLiteral("MODE2/2352")};
    return modes;
}

// Words and quoted texts of one line. Inside quotes, \" is a quote of the text, except the
// line's last quote, which always closes (a Windows folder name may end in a backslash).
bool SplitLine(const QString& line, QStringList& words, bool& openQuote)
{
    openQuote = false;
    // Found beforehand so that the escape test can leave it alone. In TITLE "a\" the quote after
    // the backslash is the last one, so it closes the text and the word is a\.
    const qsizetype lastQuote = line.lastIndexOf(u'"');
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        QString word;
        // A quoted text becomes one word, spaces included, and an empty pair of quotes gives an
        // empty word. A quote in the middle of an unquoted word is an ordinary character.
        if (line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line[i];
                if (c == u'\\' && i + 1 < n && line[i + 1] == u'"' && i + 1 != lastQuote) {
                    word += u'"';
                    i += 2;
                } else if (c == u'"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += c;
                    ++i;
                }
            }
            if (!closed) {
                openQuote = true;
                return false;
            }
        } else {
            while (i < n && !line[i].isSpace())
                word += line[i++];
        }
        words.append(word);
    }
    return true;
}

// "mm:ss:ff" in sectors; -1 when it is no time.
int ParseTime(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        return -1;
    int values[3] = {0, 0, 0};
    // Four digits allow long single-file images, and the largest result, 9999:59:74, is 44999999
    // sectors, which fits an int.
    const int maxDigits[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        const QString& p = parts[k];
        if (p.isEmpty() || p.size() > maxDigits[k])
            return -1;
        // Tested by hand because toInt would also take a sign or spaces.
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return -1;
        values[k] = p.toInt();
    }
    if (values[1] >= 60 || values[2] >= 75)
        return -1;
    // 03:20:15 gives (3 * 60 + 20) * 75 + 15 = 15015.
    return (values[0] * 60 + values[1]) * 75 + values[2];
}

// The reverse of ParseTime: 15015 gives 03:20:15.
QString MsfText(int sectors)
{
    return QString::asprintf("%02d:%02d:%02d", sectors / (75 * 60), sectors / 75 % 60, sectors % 75);
}

// A text in the plain form: one line, quotes written \", never a backslash before the
// closing quote (libcue would take the two for a quote of the text and read on).
QByteArray PlainText(const QString& text, bool cut = true)
{
    // 250 UTF-16 units take at most 750 bytes in UTF-8, and an escaped quote takes only two, so a
    // cut text always fits libcue's buffer.
    QString t = cut ? text.left(MaxTextChars) : text;
    for (QChar& c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    t.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    // The added space is taken off again by the trimming in FromPlain.
    if (t.endsWith(u'\\'))
        t += u' ';
    return '"' + t.toUtf8() + '"';
}

bool Keyword(const QString& word, const char* name)
{
    return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// Splits the sheet into lines and turns them into text. UTF-16 and marked UTF-8 are known by their
// byte order mark and decoded whole; anything else is decoded line by line.
QStringList TCueText::Lines(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        text = utf16(bytes.mid(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        // Each line by itself: a sheet edited by hand may mix the two.
        QByteArray joined = bytes;
        // Splitting the bytes before decoding works because line breaks have the same codes in
        // UTF-8 and Windows-1252. The pair \r\n is replaced first; otherwise it would count as two
        // lines and the numbers in error messages would be wrong.
        joined.replace("\r\n", "\n").replace('\r', '\n');
        QStringList lines;
        for (const QByteArray& line : joined.split('\n'))
            lines.append(TWin1252::FromUtf8OrWin1252(line));
        return lines;
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.split(u'\n');
}

// Undoes PlainText on a text that came back from libcue: \" becomes a quote again, and the ends
// are trimmed.
QString TCueText::FromPlain(const char* text)
{
    if (!text)
        return {};
    // A byte order mark at the start is a character of the name, not a mark.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString t = utf8(QByteArray(text));
    t.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return t.trimmed();
}

// A line of 0 means that the fault belongs to the whole sheet, and the message then carries no
// line number. The results are cleared, so no half-read sheet is left behind.
bool TCueText::Fail(int line, const QString& reason)
{
    FError = line > 0 ? tr("line %1: %2").arg(line).arg(reason) : reason;
    FFiles.clear();
    FTracks.clear();
    FPlain.clear();
    return false;
}

// Works in two passes. The first goes through the lines and collects files and pending tracks; the
// second checks each track and writes the plain form for libcue. The second has to wait because a
// track is complete only when the next TRACK line or the end of the sheet is reached.
bool TCueText::Read(const QByteArray& bytes)
{
    FError.clear();
    FFiles.clear();
    FTracks.clear();
    FPlain.clear();
    const QStringList lines = Lines(bytes);
    for (const QString& line : lines)
        if (line.contains(QChar(0)))
            return Fail(0, tr("it is not a text file."));

    QString discTitle;
    QString discPerformer;
    QVector<TPendingTrack> tracks;
    int file = -1;
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        QStringList words;
        bool open = false;
        if (!SplitLine(line, words, open))
            return Fail(lineNo, tr("a quotation mark is not closed."));
        if (words.isEmpty())
            continue;
        const QString key = words.front();
        // Fetched anew for every line, since appending to tracks may move its elements.
        TPendingTrack* track = tracks.isEmpty() ? nullptr : &tracks.back();
        if (Keyword(key, "FILE")) {
            if (words.size() < 2 || words[1].trimmed().isEmpty())
                return Fail(lineNo, tr("FILE names no file."));
            const QString& name = words[1];
            // Refused and not cut, because a shortened name would mean another file.
            if (name.toUtf8().size() + name.count(u'"') > MaxNameBytes)
                return Fail(lineNo, tr("the file name is too long."));
            for (QChar c : name)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                    return Fail(lineNo, tr("the file name holds a control character."));
            TFile f;
            f.Name = name;
            const QString type = words.value(2);
            if (Keyword(type, "BINARY"))
                f.Type = TFileType::Binary;
            else if (Keyword(type, "MOTOROLA"))
                f.Type = TFileType::Motorola;
            else if (!type.isEmpty())
                f.Type = TFileType::Audio;
            else {
                // Without a type the suffix decides. section returns the whole name when it has no
                // dot, so the test for a dot keeps a file called just "bin" from counting as raw.
                const QString suffix = name.section(u'.', -1).toLower();
                const bool raw = name.contains(u'.')
                    && (suffix == QLatin1String("bin") || suffix == QLatin1String("img") || suffix == QLatin1String("raw"));
                f.Type = raw ? TFileType::Binary : TFileType::Audio;
            }
            FFiles.append(f);
            file = int(FFiles.size()) - 1;
        } else if (Keyword(key, "TRACK")) {
            if (file < 0)
                return Fail(lineNo, tr("TRACK comes before any FILE line."));
            if (tracks.size() >= MaxTracks)
                return Fail(lineNo, tr("the sheet has more than %1 tracks, more than a CD holds.").arg(MaxTracks));
            bool ok = false;
            // Checked but not kept: tracks are numbered by their order when written out, so a
            // sheet that begins with TRACK 05 gets 01 there.
            const int number = words.value(1).toInt(&ok);
            if (!ok || number < 1 || number > MaxTracks || words.value(1).size() > 2)
                return Fail(lineNo, tr("\"%1\" is not a track number from 1 to 99.").arg(words.value(1)));
            const QString mode = words.value(2).toUpper();
            if (!TrackModes().contains(mode))
                return Fail(lineNo, tr("the track mode \"%1\" is not known.").arg(words.value(2)));
            TPendingTrack t;
            t.Mode = mode;
            t.Line = lineNo;
            tracks.append(t);
        } else if (Keyword(key, "INDEX")) {
            if (!track)
                return Fail(lineNo, tr("INDEX comes before any TRACK line."));
            bool ok = false;
            const int number = words.value(1).toInt(&ok);
            if (!ok || number < 0 || number > 99 || words.value(1).size() > 2)
                return Fail(lineNo, tr("\"%1\" is not an index number from 0 to 99.").arg(words.value(1)));
            const int at = ParseTime(words.value(2));
            if (at < 0)
                return Fail(lineNo, tr("\"%1\" is not a time (minutes:seconds:frames).").arg(words.value(2)));
            // Higher indexes mark points inside a track. Their number and time are checked, then
            // they are ignored.
            if (number == 0 || number == 1) {
                int& value = number == 0 ? track->Index0 : track->Index1;
                if (value >= 0)
                    return Fail(lineNo, tr("the track has a second INDEX %1.").arg(number, 2, 10, QLatin1Char('0')));
                if (number == 0 && track->Index1 >= 0)
                    return Fail(lineNo, tr("INDEX 00 comes after INDEX 01."));
                value = at;
                (number == 0 ? track->Index0File : track->Index1File) = file;
            }
        } else if (Keyword(key, "PREGAP") || Keyword(key, "POSTGAP")) {
            if (!track)
                return Fail(lineNo, tr("%1 comes before any TRACK line.").arg(key.toUpper()));
            const int gap = ParseTime(words.value(1));
            if (gap < 0)
                return Fail(lineNo, tr("\"%1\" is not a time (minutes:seconds:frames).").arg(words.value(1)));
            // Keeps the gap sums small enough for the sectors that are laid out later.
            if (gap > MaxDiscSectors)
                return Fail(lineNo, tr("the gap of %1 is longer than a CD holds.").arg(words.value(1)));
            (Keyword(key, "PREGAP") ? track->Pregap : track->Postgap) = gap;
        } else if (Keyword(key, "TITLE") || Keyword(key, "PERFORMER")) {
            // Joins the words again, so an unquoted title such as TITLE My Song is kept whole,
            // though several spaces in a row become one.
            const QString value = QStringList(words.mid(1)).join(u' ').trimmed();
            const bool title = Keyword(key, "TITLE");
            // Before the first TRACK line these texts belong to the disc, after it to the latest
            // track. A repeated line replaces the earlier text.
            if (track)
                (title ? track->Title : track->Performer) = value;
            else
                (title ? discTitle : discPerformer) = value;
        }
        // Anything else (REM, CATALOG, FLAGS, ISRC, SONGWRITER, lines of other programs)
        // says nothing about the sound.
    }
    if (tracks.isEmpty())
        return Fail(0, tr("it has no tracks."));

    QByteArray plain;
    if (!discTitle.isEmpty())
        plain += "TITLE " + PlainText(discTitle) + '\n';
    if (!discPerformer.isEmpty())
        plain += "PERFORMER " + PlainText(discPerformer) + '\n';
    // The FILE line last written to the plain form, so that tracks sharing a file get one FILE
    // line between them.
    int written = -1;
    for (int i = 0; i < tracks.size(); ++i) {
        const TPendingTrack& t = tracks[i];
        if (t.Index1 < 0)
            return Fail(t.Line, tr("track %1 has no INDEX 01.").arg(i + 1));
        // The file is the one that holds INDEX 01. When a sheet has TRACK 02 and its INDEX 00
        // under the first file and INDEX 01 under the second, the second FILE line is written
        // ahead of TRACK 02. A FILE line without any INDEX 01 is not written at all.
        if (t.Index1File != written) {
            const TFile& f = FFiles[t.Index1File];
            // Every type other than BINARY and MOTOROLA is written as WAVE; the file itself is
            // examined later, when it is measured.
            plain += "FILE " + PlainText(f.Name, false) + ' '
                + (f.Type == TFileType::Binary ? "BINARY" : f.Type == TFileType::Motorola ? "MOTOROLA" : "WAVE") + '\n';
            written = t.Index1File;
        }
        plain += "  TRACK " + QByteArray::number(i + 1).rightJustified(2, '0') + ' ' + t.Mode.toLatin1() + '\n';
        if (!t.Title.isEmpty())
            plain += "    TITLE " + PlainText(t.Title) + '\n';
        if (!t.Performer.isEmpty())
            plain += "    PERFORMER " + PlainText(t.Performer) + '\n';
        if (t.Pregap > 0)
            plain += "    PREGAP " + MsfText(t.Pregap).toLatin1() + '\n';
        // An INDEX 00 in the file before belongs to that file's tail, which the track before
        // plays to its end anyway.
        const bool index0 = t.Index0 >= 0 && t.Index0File == t.Index1File;
        // Compared only within one file, as times from two files have no common start.
        if (index0 && t.Index0 > t.Index1)
            return Fail(t.Line, tr("track %1 has its INDEX 00 after its INDEX 01.").arg(i + 1));
        if (index0)
            plain += "    INDEX 00 " + MsfText(t.Index0).toLatin1() + '\n';
        plain += "    INDEX 01 " + MsfText(t.Index1).toLatin1() + '\n';
        if (t.Postgap > 0)
            plain += "    POSTGAP " + MsfText(t.Postgap).toLatin1() + '\n';
        TTrack done;
        // Stays an index into FFiles, which also keeps FILE lines that were not written out.
        done.File = t.Index1File;
        done.Pregap = t.Pregap;
        done.HasIndex0 = index0;
        FTracks.append(done);
    }
    // Set only when every track has passed.
    FPlain = plain;
    return true;
}
