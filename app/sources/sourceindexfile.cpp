// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourceindexfile.h"

#include "escapedtext.h"

#include <QCoreApplication>
#include <QFile>
#include <QHashFunctions>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {
// Turns an index of songs' audio sources and measured loudness into UTF-8 text and back. Write
// puts out a header line with the format version, then one key=fields line per entry, the fields
// escaped and joined by tabs. Read takes the fields by position in that same order, so the two
// must change together. Save and Load wrap them with file access and pass failures back as a
// message.
const QString Header = QStringLiteral("Korvander Sources");
const QString SongKey = QStringLiteral("Song");
const QString LoudnessKey = QStringLiteral("Loudness");
const QString Silence = QStringLiteral("-inf");

// Far outside anything a measurement gives, but finite and printable.
constexpr double MinLufs = -1000.0;
// These limits are applied when a file is read; a number outside them makes its line count as
// damaged.
constexpr double MaxLufs = 100.0;
constexpr double MaxPeak = 1000.0;

using EscapedText::Escape;

bool Unescape(const QString& value, QString* out)
{
    return EscapedText::Unescape(value, out);
}

// Digits only (a sign where allowed): "+5", " 5" and "0x5" are no numbers here.
bool Integer(const QString& text, qint64 low, qint64 high, qint64* value, bool negative = false)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // isDigit() also accepts digits of other scripts, hence the ASCII test. A minus counts
        // only in first place and with something after it, so "-" alone fails.
        const QChar c = text.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(negative && i == 0 && c == QLatin1Char('-') && text.size() > 1))
            return false;
    }
    bool ok = false;
    // Digits alone can still overflow 64 bits; ok is then false and *value keeps what it had.
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// A plain decimal: optional minus, digits, optional point and digits.
bool Decimal(const QString& text, double low, double high, double* value)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
        ++digits;
    }
    if (digits == 0 || text.endsWith(QLatin1Char('.')))
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < low || v > high)
        return false;
    *value = v == 0 ? 0.0 : v; // no "-0.00"
    return true;
}

// Silence has no decimal form, so it is written as a word that Read compares before it tries
// Decimal.
QString LufsText(double lufs)
{
    if (std::isinf(lufs) && lufs < 0)
        return Silence;
    return QString::number(lufs == 0 ? 0.0 : lufs, 'f', 2);
}

// Rounds halves away from zero: -14.237 with 2 decimals becomes -1423.7, then -1424, then -14.24.
// A tiny negative such as -0.001 would end as -0.0 and is turned into plain 0.
double RoundTo(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(v * scale) / scale;
    return r == 0 ? 0.0 : r;
}

} // namespace

// Covers the same four fields operator== compares, so equal keys get equal hashes; a field added
// to the key belongs here too.
size_t qHash(const TSourceSongKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.Album, key.AlbumArtist, key.Track, key.Title);
}

QString SourceIndexFile::PathFor(const QString& musicFile)
{
    return musicFile.isEmpty() ? QString() : musicFile + QStringLiteral(".sources");
}

TSourceLoudness SourceIndexFile::Rounded(const TSourceLoudness& loudness)
{
    TSourceLoudness r;
    r.IntegratedLufs = std::isinf(loudness.IntegratedLufs) && loudness.IntegratedLufs < 0
        ? -std::numeric_limits<double>::infinity()
        : RoundTo(loudness.IntegratedLufs, 2);
    r.SamplePeak = RoundTo(loudness.SamplePeak, 6);
    return r;
}

QByteArray SourceIndexFile::Write(const TSourceIndexData& data)
{
    QString t = Header + QStringLiteral(" %1\n").arg(Version);
    const auto line = [&t](const QString& key, const QStringList& fields) {
        t += key + QLatin1Char('=');
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                t += QLatin1Char('\t');
            // Each field escaped on its own, so the tabs between them stay unambiguous.
            t += Escape(fields.at(i));
        }
        t += QLatin1Char('\n');
    };
    for (const TSourceSongEntry& s : data.Songs)
        line(SongKey, {s.Song.Album, s.Song.AlbumArtist, QString::number(s.Song.Track), s.Song.Title,
                       s.Source.ToText()});
    for (const TSourceLoudnessEntry& l : data.Loudness) {
        // Rounded before printing, so the text holds the value that callers get from Rounded
        // themselves.
        const TSourceLoudness r = Rounded(l.Loudness);
        line(LoudnessKey, {l.Source.ToText(), QString::number(l.FileSize), QString::number(l.FileModifiedMs),
                           LufsText(r.IntegratedLufs), QString::number(r.SamplePeak, 'f', 6)});
    }
    return t.toUtf8();
}

// Tests only the title and the space after it, not the version, so an index too new for Read is
// still recognised.
bool SourceIndexFile::LooksLikeIndex(const QByteArray& text)
{
    return text.startsWith(Header.toUtf8() + ' ');
}

// Entries collect in a local and reach *data only after the last line has passed, so on failure
// the caller's data is unchanged. Duplicates are kept in file order.
bool SourceIndexFile::Read(const QByteArray& bytes, TSourceIndexData* data, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QString text = QString::fromUtf8(bytes);
    // Splitting empty input still gives one empty line, so lineAt(0) exists and the header check
    // refuses it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto lineAt = [&lines](qsizetype n) {
        QString l = lines.at(n);
        // Lets a file with CRLF line ends read like one with plain newlines.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        return l;
    };
    const QString first = lineAt(0);
    if (!first.startsWith(Header + QLatin1Char(' ')))
        return fail(QCoreApplication::translate("SourceIndexFile", "it is not an audio-source index."));
    qint64 version = 0;
    if (!Integer(first.mid(Header.size() + 1), 1, std::numeric_limits<int>::max(), &version))
        return fail(QCoreApplication::translate("SourceIndexFile", "it is not an audio-source index."));
    // Older versions pass and are read by the same rules; only a higher number is refused.
    if (version > Version)
        return fail(QCoreApplication::translate("SourceIndexFile", "it was written by a newer version of Korvander."));

    TSourceIndexData d;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString l = lineAt(n);
        if (l.isEmpty())
            continue;
        const QString damaged = QCoreApplication::translate("SourceIndexFile", "line %1 is damaged.").arg(n + 1);
        // Refuses a line without "=" (-1) as well as one with nothing before it (0).
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return fail(damaged);
        const QString key = l.left(eq);
        if (key != SongKey && key != LoudnessKey)
            continue; // a later addition of this version
        // Split first and unescape second, the reverse of Write; the other way round, a tab
        // belonging to a field's text would cut it in two.
        QStringList fields = l.mid(eq + 1).split(QLatin1Char('\t'));
        for (QString& f : fields) {
            QString plain;
            if (!Unescape(f, &plain))
                return fail(damaged);
            f = plain;
        }
        if (key == SongKey) {
            TSourceSongEntry s;
            qint64 track = 0;
            // Five fields are the minimum and further ones are ignored. The size test must come
            // first, because fields[2] is read right after it.
            if (fields.size() < 5 || !Integer(fields[2], 1, 32767, &track))
                return fail(damaged);
            const std::optional<TAudioSource> source = TAudioSource::FromText(fields[4]);
            if (!source)
                return fail(damaged);
            s.Song = {fields[0], fields[1], int(track), fields[3]};
            s.Source = *source;
            d.Songs.append(s);
        } else {
            TSourceLoudnessEntry e;
            if (fields.size() < 5)
                return fail(damaged);
            const std::optional<TAudioSource> source = TAudioSource::FromText(fields[0]);
            // A size cannot be negative, but a modification time before 1970 is, so only the
            // latter may carry a minus sign.
            if (!source || !Integer(fields[1], 0, std::numeric_limits<qint64>::max(), &e.FileSize)
                || !Integer(fields[2], std::numeric_limits<qint64>::min() + 1, std::numeric_limits<qint64>::max(),
                            &e.FileModifiedMs, true))
                return fail(damaged);
            e.Source = *source;
            if (fields[3] == Silence)
                e.Loudness.IntegratedLufs = -std::numeric_limits<double>::infinity();
            else if (!Decimal(fields[3], MinLufs, MaxLufs, &e.Loudness.IntegratedLufs))
                return fail(damaged);
            if (!Decimal(fields[4], 0, MaxPeak, &e.Loudness.SamplePeak))
                return fail(damaged);
            d.Loudness.append(e);
        }
    }
    *data = d;
    return true;
}

bool SourceIndexFile::Save(const QString& path, const TSourceIndexData& data, QString* error, int permissions)
{
    QSaveFile file(path);
    // The steps stop at the first failure. Permissions are set before any data is written, and
    // commit() alone puts the new file in place of the old one.
    const bool written = file.open(QIODevice::WriteOnly)
        && (permissions < 0 || file.setPermissions(QFile::Permissions(permissions))) && file.write(Write(data)) >= 0
        && file.commit();
    if (!written) {
        // The message is fetched before cancelWriting, while it still describes the step that
        // failed.
        if (error)
            *error = file.errorString();
        file.cancelWriting();
    }
    return written;
}

bool SourceIndexFile::Load(const QString& path, TSourceIndexData* data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Refuses an oversized file before its contents are loaded; exactly MaxFileSize bytes is still
    // accepted.
    if (file.size() > MaxFileSize) {
        if (error)
            *error = QCoreApplication::translate("SourceIndexFile", "it is too large to be an audio-source index.");
        return false;
    }
    // All of it, as long as it is: a read of the limit would reserve all of that.
    const QByteArray bytes = file.readAll();
    // Checked again on the bytes received, since the file may have grown after size() was asked.
    if (bytes.size() > MaxFileSize) {
        if (error)
            *error = QCoreApplication::translate("SourceIndexFile", "it is too large to be an audio-source index.");
        return false;
    }
    return Read(bytes, data, error);
}
