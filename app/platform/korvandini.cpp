/*
 * Reads and edits a text file of sections and key=value lines without a cache: each read parses
 * the file anew, and each write loads the lines, changes them in memory and replaces the file. The
 * typed readers build on ReadString, while the typed writers and EraseSection end in Change.
 * Comments and unknown lines survive an edit, because Change touches only the lines it is asked
 * about.
 */
#include "korvandini.h"

#include "dialogs.h"
#include "settingspath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// Says once per file that it is not used: a message box in the program, a warning elsewhere.
void ReportIgnored(const QString& path)
{
    static QMutex mutex;
    static QSet<QString> reported;
    {
        // The lock is released before the message box opens, since a modal box runs its own event
        // loop, in which this function could be entered again.
        QMutexLocker lock(&mutex);
        if (reported.contains(path))
            return;
        reported.insert(path);
    }
    const QString text = QStringLiteral("The settings file \"%1\" is not an ordinary file of at most 4 MB, so it "
                                        "was ignored. Korvander uses its default settings and does not change it.")
                             .arg(QDir::toNativeSeparators(path));
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) || TDialogs::Responder())
        TDialogs::Message(nullptr, TMsgKind::Warning, text);
    else
        qWarning("%s", qPrintable(text));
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
    // Looked up at each call, so a changed variable affects objects made afterwards, while
    // existing ones keep the path in FPath.
    const QByteArray env = qgetenv("KORVANDER_CONFIG_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/korvander");
    return dir;
}

QStringList TKorvandIni::ReadLines(bool* usable) const
{
    if (usable)
        *usable = true;
    // Opened without waiting and looked at before reading: a pipe in the file's place would
    // hold the start forever, and a link to a device could be read until memory runs out.
    const int fd = ::open(QFile::encodeName(FPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file ends here with usable still true, so readers fall back to their defaults and
    // Change can create the file.
    if (fd < 0)
        return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxSettingsBytes) {
        ::close(fd);
        if (usable)
            *usable = false;
        ReportIgnored(FPath);
        return {};
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // A file that grew since it was looked at is still read only up to the limit.
    const QByteArray bytes = f.read(MaxSettingsBytes);
    QTextStream in(bytes);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

bool TKorvandIni::WriteLines(const QStringList& lines) const
{
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    // Written aside and renamed, so a crash never leaves half a settings file.
    QSaveFile f(FPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString& l : lines)
        out << l << '\n';
    // The text still buffered in the stream must reach f before commit, which renames the
    // temporary file over the old one; if a write failed, commit returns false and the old file
    // stays.
    out.flush();
    return f.commit();
}

// Returns the first match. A section that appears twice is searched in both places, because each
// header sets inSection afresh. A key with nothing after its equals sign gives an empty string,
// not def.
QString TKorvandIni::ReadString(const QString& section, const QString& key, const QString& def) const
{
    QString current, name, k, v;
    bool inSection = false;
    for (const QString& line : ReadLines()) {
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

// A null key removes the section, a null value removes the key, and otherwise the key's line is
// replaced or added. When there is nothing to remove it returns true without writing.
bool TKorvandIni::Change(const QString& section, const QString& key, const QString* value)
{
    bool usable = true;
    QStringList lines = ReadLines(&usable);
    // An ignored file is left as it is: writing would replace all it holds with one key.
    if (!usable)
        return false;
    QString name, k;
    int sectionStart = -1, sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (IsSectionLine(lines[i], &name)) {
            // The end is tested before the start, so a header cannot close the section it opens.
            // For the lines "[A]", "x=1", "[B]", section A starts at 0 and ends at 2, the end not
            // included.
            if (sectionStart >= 0 && sectionEnd < 0)
                sectionEnd = i;
            if (sectionStart < 0 && Same(name, section))
                sectionStart = i;
        }
    }
    if (sectionStart >= 0 && sectionEnd < 0)
        sectionEnd = int(lines.size());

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
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(newLine);
        return WriteLines(lines);
    }
    // Starting at the header puts the first key of an empty section directly beneath it; otherwise
    // a new key follows the last one, ahead of blank or comment lines that close the section.
    int lastKey = sectionStart;
    for (int i = sectionStart + 1; i < sectionEnd; ++i) {
        if (IsKeyLine(lines[i], &k, nullptr)) {
            if (Same(k, key)) {
                if (value)
                    lines[i] = newLine;
                else
                    lines.removeAt(i);
                return WriteLines(lines);
            }
            lastKey = i;
        }
    }
    if (!value)
        return true;
    lines.insert(lastKey + 1, newLine);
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
