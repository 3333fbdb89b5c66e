// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The program's settings file "Korvand.ini" in the user's configuration folder, or in
// $KORVANDER_CONFIG_DIR when that is set (every test uses its own). Reads and writes go
// straight through to the file, so any number of these objects see one another's writes.
// Section and key names compare without regard to case, as the file's readers always did.
// Only a regular file of at most 4 MB is read; anything else in its place (a pipe, a link to
// a device, a huge file) gives the defaults, is reported once, and is never written over.
// A write changes only the line of its key (or adds one): every other line goes back byte
// for byte, in whatever encoding it was. A line is read as UTF-8 where it is valid UTF-8,
// else as Windows-1252, and a value is written in the file's own encoding (Windows-1252
// once the file holds a line that is not UTF-8) whenever it reads back the same that way.
// Without a home folder the settings are kept in memory (see InMemorySettingsFolder), and
// the user is told once where they would have gone.
class TKorvandIni {
public:
    TKorvandIni();
    explicit TKorvandIni(const QString& filePath);

    QString FileName() const { return FPath; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A missing or non-numeric value, or one outside the 32-bit range, gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // As ReadInteger, but a value outside -32768..32767 also gives def.
    int ReadInt16(const QString& section, const QString& key, int def) const;
    // "0" is false, any other number true; anything else gives def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // Returns false when the file cannot be written; the settings are then unchanged.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool EraseSection(const QString& section);

    // The folder the settings file lives in (created on first write); SettingsFolder().
    static QString ConfigDir();

private:
    // The file's lines, each with its line end as it stands in the file. usable: false when
    // the file is there but not used (not a regular file, or too big).
    QList<QByteArray> ReadLines(bool* usable = nullptr) const;
    bool WriteLines(const QList<QByteArray>& lines) const;
    bool Change(const QString& section, const QString& key, const QString* value);

    QString FPath;
};
