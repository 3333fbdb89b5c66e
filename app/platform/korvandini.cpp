// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvandini.h"

#include "dialogs.h"
#include "settingspath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 bytes 0x80..0x9F. The five the code page leaves undefined stand for the C1
// controls of the same number, so that every byte reads back as it was.
constexpr char16_t Cp1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

QString FromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = b >= 0x80 && b < 0xA0 ? QChar(Cp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

// Empty when a character has no byte in Windows-1252.
std::optional<QByteArray> ToCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        const char16_t* at = std::find(std::begin(Cp1252High), std::end(Cp1252High), u);
        if (at == std::end(Cp1252High))
            return std::nullopt;
        bytes.append(char(0x80 + (at - std::begin(Cp1252High))));
    }
    return bytes;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
bool IsUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p++;
        if (b < 0x80)
            continue;
        int more;
        unsigned char low = 0x80, high = 0xBF; // the range of the first continuation byte
        if (b >= 0xC2 && b <= 0xDF)
            more = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                low = 0xA0;
            else if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        } else
            return false;
        if (end - p < more || *p < low || *p > high)
            return false;
        for (++p, --more; more > 0; --more, ++p)
            if (*p < 0x80 || *p > 0xBF)
                return false;
    }
    return true;
}

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The line end a line has in the file: LF, CR LF, or nothing for a last line without one.
QByteArray LineEnd(const QByteArray& raw)
{
    if (raw.endsWith("\r\n"))
        return QByteArrayLiteral("\r\n");
    return raw.endsWith('\n') ? QByteArrayLiteral("\n") : QByteArray();
}

// A line's text without its line end (and without the byte order mark the file may start with).
QString LineText(const QByteArray& raw, bool first)
{
    QByteArrayView v(raw);
    v.chop(LineEnd(raw).size());
    if (first && v.startsWith(ByteOrderMark))
        v = v.sliced(ByteOrderMark.size());
    return IsUtf8(v) ? QString::fromUtf8(v) : FromCp1252(v);
}

std::optional<QByteArray> Encode(const QString& text, bool utf8)
{
    if (utf8)
        return text.toUtf8();
    return ToCp1252(text);
}

// A line the program writes: kept (bytes of the old line that stay) and then text, so that
// the whole line reads as keptText + text. In the file's own encoding where it reads back so,
// else in the other; failing both (a key in one and a value only the other can hold) the
// whole line in UTF-8.
QByteArray WrittenLine(const QByteArray& kept, const QString& keptText, const QString& text, bool utf8File,
    const QByteArray& end, bool first)
{
    for (const bool utf8 : { utf8File, !utf8File }) {
        if (const std::optional<QByteArray> bytes = Encode(text, utf8)) {
            const QByteArray line = kept + *bytes + end;
            if (LineText(line, first) == keptText + text)
                return line;
        }
    }
    const QByteArray mark = first && kept.startsWith(ByteOrderMark) ? ByteOrderMark : QByteArray();
    return mark + (keptText + text).toUtf8() + end;
}

// Yields the trimmed text between the brackets, so "[ Main ]" gives "Main"; "[]" is a section with
// an empty name.
bool IsSectionLine(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". Comment lines and
// lines with no key before the sign are refused; value may be null when only the key matters.
bool IsKeyLine(const QString& line, QString* key, QString* value)
{
    if (line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Far beyond any real settings file, and small enough to read whole.
constexpr qint64 MaxSettingsBytes = 4 * 1024 * 1024;

// Says once per text that it was said: a message box in the program, a warning elsewhere.
void ReportOnce(const QString& text)
{
    static QMutex mutex;
    static QSet<QString> reported;
    {
        QMutexLocker lock(&mutex);
        if (reported.contains(text))
            return;
        reported.insert(text);
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) || TDialogs::Responder())
        TDialogs::Message(nullptr, TMsgKind::Warning, text);
    else
        qWarning("%s", qPrintable(text));
}

void ReportIgnored(const QString& path)
{
    ReportOnce(QCoreApplication::translate("TKorvandIni",
        "The settings file \"%1\" is not an ordinary file of at most 4 MB, so it "
        "was ignored. Korvander uses its default settings and does not change it.")
                   .arg(QDir::toNativeSeparators(path)));
}

void ReportNoHome()
{
    ReportOnce(QCoreApplication::translate("TKorvandIni",
        "Korvander cannot tell your home folder: HOME is not set, and the password "
        "database gives none for you. Your settings would go to \"%1\" there; for "
        "now they are kept only until Korvander ends. Set HOME, or "
        "KORVANDER_CONFIG_DIR to the folder they should go to.")
                   .arg(QStringLiteral("~/.config/korvander/") + KorvandIniName()));
}

// The settings files kept in memory, for a user without a home folder.
struct TMemoryFiles {
    QMutex Mutex;
    QHash<QString, QByteArray> Files;
};
TMemoryFiles& MemoryFiles()
{
    static TMemoryFiles files;
    return files;
}

} // namespace

TKorvandIni::TKorvandIni()
    : FPath(ConfigDir() + QLatin1Char('/') + KorvandIniName())
{
}

TKorvandIni::TKorvandIni(const QString& filePath)
    : FPath(filePath)
{
}

QString TKorvandIni::ConfigDir()
{
    return SettingsFolder();
}

QList<QByteArray> TKorvandIni::ReadLines(bool* usable) const
{
    if (usable)
        *usable = true;
    QByteArray bytes;
    if (IsInMemorySettingsPath(FPath)) {
        ReportNoHome();
        TMemoryFiles& memory = MemoryFiles();
        QMutexLocker lock(&memory.Mutex);
        bytes = memory.Files.value(FPath);
    } else {
        // Opened without waiting and looked at before reading: a pipe in the file's place
        // would hold the start forever, and a link to a device could be read until memory
        // runs out.
        const int fd = ::open(QFile::encodeName(FPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return {};
        struct stat st { };
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxSettingsBytes) {
            ::close(fd);
            if (usable)
                *usable = false;
            ReportIgnored(FPath);
            return {};
        }
        QFile f;
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return {};
        }
        // A file that grew since it was looked at is still read only up to the limit.
        bytes = f.read(MaxSettingsBytes);
    }
    // Each line keeps its line end, so that it goes back exactly as it came.
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype next = bytes.indexOf('\n', at);
        const qsizetype stop = next < 0 ? bytes.size() : next + 1;
        lines.append(bytes.mid(at, stop - at));
        at = stop;
    }
    return lines;
}

bool TKorvandIni::WriteLines(const QList<QByteArray>& lines) const
{
    const QByteArray bytes = lines.join();
    if (IsInMemorySettingsPath(FPath)) {
        ReportNoHome();
        TMemoryFiles& memory = MemoryFiles();
        QMutexLocker lock(&memory.Mutex);
        memory.Files.insert(FPath, bytes);
        return true;
    }
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    // Written aside and renamed, so a crash never leaves half a settings file.
    QSaveFile f(FPath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

QString TKorvandIni::ReadString(const QString& section, const QString& key, const QString& def) const
{
    QString name, k, v;
    bool inSection = false;
    const QList<QByteArray> lines = ReadLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = LineText(lines[i], i == 0);
        if (IsSectionLine(line, &name)) {
            inSection = Same(name, section);
            continue;
        }
        if (inSection && IsKeyLine(line, &k, &v) && Same(k, key))
            return v;
    }
    return def;
}

bool TKorvandIni::ValueExists(const QString& section, const QString& key) const
{
    // Only the marker coming back means the key was not found, so a key with an empty value still
    // exists.
    const QString marker = QStringLiteral("\x01");
    return ReadString(section, key, marker) != marker;
}

int TKorvandIni::ReadInteger(const QString& section, const QString& key, int def) const
{
    QString s = ReadString(section, key, QString()).trimmed();
    if (s.isEmpty())
        return def;
    bool ok = false;
    // Parsed in 64 bits so that a number too large for int is noticed rather than wrapped: "$1F"
    // and "0x1F" give 31, but "0xFFFFFFFF" is 4294967295 and gives def.
    qlonglong v;
    if (s.startsWith(QLatin1Char('$')))
        v = s.mid(1).toLongLong(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toLongLong(&ok, 16);
    else
        v = s.toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return int(v);
}

int TKorvandIni::ReadInt16(const QString& section, const QString& key, int def) const
{
    // Tells a missing or unreadable number from a real one; lying far below -32768, it cannot hide
    // a valid 16-bit value.
    const int sentinel = std::numeric_limits<int>::min();
    const int v = ReadInteger(section, key, sentinel);
    if (v == sentinel || v < -32768 || v > 32767)
        return def;
    return v;
}

bool TKorvandIni::ReadBool(const QString& section, const QString& key, bool def) const
{
    const int sentinel = std::numeric_limits<int>::min();
    const int v = ReadInteger(section, key, sentinel);
    if (v == sentinel)
        return def;
    return v != 0;
}

bool TKorvandIni::Change(const QString& section, const QString& key, const QString* value)
{
    bool usable = true;
    QList<QByteArray> lines = ReadLines(&usable);
    // An ignored file is left as it is: writing would replace all it holds with one key.
    if (!usable)
        return false;
    QStringList texts;
    bool utf8File = true;
    QByteArray end;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        texts.append(LineText(lines[i], i == 0));
        utf8File = utf8File && IsUtf8(lines[i]);
        if (end.isEmpty())
            end = LineEnd(lines[i]);
    }
    // New lines end as the file's lines do.
    if (end.isEmpty())
        end = QByteArrayLiteral("\n");
    const auto ended = [&lines, &end](qsizetype i) {
        if (!lines[i].endsWith('\n'))
            lines[i].append(end);
    };
    const auto written = [&](const QString& text, qsizetype at) {
        return WrittenLine(QByteArray(), QString(), text, utf8File, end, at == 0);
    };

    QString name, k;
    qsizetype sectionStart = -1, sectionEnd = -1;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (IsSectionLine(texts[i], &name)) {
            if (sectionStart >= 0 && sectionEnd < 0)
                sectionEnd = i;
            if (sectionStart < 0 && Same(name, section))
                sectionStart = i;
        }
    }
    if (sectionStart >= 0 && sectionEnd < 0)
        sectionEnd = texts.size();

    if (key.isNull()) { // erase the whole section
        if (sectionStart < 0)
            return true;
        lines.erase(lines.begin() + sectionStart, lines.begin() + sectionEnd);
        return WriteLines(lines);
    }

    const QString newLine = value ? key + QLatin1Char('=') + *value : QString();
    if (sectionStart < 0) {
        if (!value)
            return true;
        if (!lines.isEmpty()) {
            ended(lines.size() - 1);
            if (!texts.last().trimmed().isEmpty())
                lines.append(end);
        }
        lines.append(written(QLatin1Char('[') + section + QLatin1Char(']'), lines.size()));
        lines.append(written(newLine, lines.size()));
        return WriteLines(lines);
    }
    qsizetype lastKey = sectionStart;
    for (qsizetype i = sectionStart + 1; i < sectionEnd; ++i) {
        if (IsKeyLine(texts[i], &k, nullptr)) {
            if (Same(k, key)) {
                if (!value) {
                    lines.removeAt(i);
                    return WriteLines(lines);
                }
                // The key keeps its spelling and what stands up to its value, and the line its end.
                const QString& text = texts[i];
                qsizetype keptChars = text.indexOf(QLatin1Char('=')) + 1;
                while (keptChars < text.size()
                    && (text[keptChars] == QLatin1Char(' ') || text[keptChars] == QLatin1Char('\t')))
                    ++keptChars;
                const QByteArray& raw = lines[i];
                qsizetype keptBytes = raw.indexOf('=') + 1;
                while (keptBytes < raw.size() && (raw[keptBytes] == ' ' || raw[keptBytes] == '\t'))
                    ++keptBytes;
                lines[i] = WrittenLine(
                    raw.left(keptBytes), text.left(keptChars), *value, utf8File, LineEnd(raw), i == 0);
                return WriteLines(lines);
            }
            lastKey = i;
        }
    }
    if (!value)
        return true;
    ended(lastKey);
    lines.insert(lastKey + 1, written(newLine, lastKey + 1));
    return WriteLines(lines);
}

bool TKorvandIni::WriteString(const QString& section, const QString& key, const QString& value)
{
    // A line break in a value would split it into keys of its own.
    QString clean = value;
    clean.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return Change(section, key, &clean);
}

bool TKorvandIni::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TKorvandIni::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TKorvandIni::EraseSection(const QString& section)
{
    return Change(section, QString(), nullptr);
}
