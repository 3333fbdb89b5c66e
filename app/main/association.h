#pragma once

#include <QString>

// Makes ".mus" files open with this program in the desktop's file managers, in the
// freedesktop form, under the user's data folder ($XDG_DATA_HOME, else ~/.local/share):
//   mime/packages/korvander.xml     the type "application/x-korvander" ("Korvander Database", *.mus)
//   applications/korvander.desktop  a desktop entry that opens "<program> %f"
//   applications/mimeapps.list      that entry as the type's default application
// and the program's icon under icons/hicolor for the desktop entry.
// Written at every start. When the type cannot be written nothing else is; when only
// the desktop entry fails the default is still named. Every failure is silent.
class TAssociation {
public:
    static QString MimeType() { return QStringLiteral("application/x-korvander"); }
    static QString DesktopFileName() { return QStringLiteral("korvander.desktop"); }

    // The user's data folder, as the desktop reads it.
    static QString DataHome();

    // Writes the three entries for programPath into dataHome. Returns the number of
    // entries written (0 to 3). When the type's file changed, update-mime-database runs in
    // the background so the desktop picks the type up (unless switched off, as tests do).
    static int Register(const QString& programPath, const QString& dataHome);
    static void SetUpdateMimeCache(bool on);

    // The Exec value: the program path quoted as desktop entries require, then " %f".
    static QString ExecLine(const QString& programPath);
};
