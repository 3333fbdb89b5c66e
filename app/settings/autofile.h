// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TKorvandIni;

// Keeps the path of the last music file under "AutoLoad" in section "FileList".
class TAutoFile : public QObject {
    Q_OBJECT
public:
    explicit TAutoFile(QObject* owner = nullptr);
    ~TAutoFile() override;

    // Replaces the settings file; empty means none (reads give defaults, writes do nothing).
    // The name is taken as SettingsFilePath takes it: "Korvand.ini" is the program's own
    // file, any other name not an absolute path lies in the settings folder.
    void SetIniFileName(const QString& name);
    // The settings file's path, or empty when there is none.
    QString IniFileName() const;

    QString AutoLoad() const;
    // False when the settings file cannot be written.
    bool SetAutoLoad(const QString& path);

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    bool WriteString(const QString& section, const QString& key, const QString& value);

private:
    std::unique_ptr<TKorvandIni> FIni;
};
