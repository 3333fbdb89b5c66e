// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

// The program's texts in the desktop's language: while it lives, the program's own translation
// (korvander_<lang>.qm) and Qt's for its dialogs and buttons (qtbase_<lang>.qm) are installed on
// the application. Without a translation for any language the desktop asks for, nothing is
// installed and the program speaks English. Needs the application object.
class TTranslations {
public:
    // For the desktop's languages, from the program's folder.
    TTranslations();
    // languages: best first, as DesktopLanguages() gives them; the first one the program has a
    // translation for wins, and English ("en", "C") ends the search. folder: where the
    // program's .qm files lie.
    TTranslations(const QStringList& languages, const QString& folder);
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // The language chosen ("de", as the .qm file names it), empty for English.
    QString Language() const { return FLanguage; }
    // Whether Qt's own translation for that language was found as well.
    bool HasQtTranslation() const { return FQt != nullptr; }

    // The language of the program's texts now, empty for English: that of the latest
    // TTranslations alive.
    static QString Current();

    // The languages the desktop asks for, best first, read as gettext reads them: the messages
    // locale is LC_ALL, else LC_MESSAGES, else LANG; C or POSIX there means English whatever
    // else is set; otherwise LANGUAGE's list ("de:fr") comes first, or else that locale alone.
    // Each is a name such as "de_AT", without code set or modifier; "C" stands for English.
    static QStringList DesktopLanguages(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // The program's .qm files: beside the program's folder, installed as in the build tree.
    static QString Folder();

private:
    QString FLanguage;
    std::unique_ptr<QTranslator> FProgram;
    std::unique_ptr<QTranslator> FQt;
    QString FPrevious;
};
