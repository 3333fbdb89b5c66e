// SPDX-License-Identifier: GPL-3.0-or-later
#include "librarymessages.h"

#include <QRegularExpression>

#include <vector>

namespace {
// As the library writes them (library/*.cpp, library/musicfile.h).
const char* const Forms[] = {
    QT_TRANSLATE_NOOP("TLibraryMessages", "Save the currently loaded database before loading a new one."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Save the currently loaded database before wiping it out."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Could not open database file.  Check file name."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Could not read database file."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "You need a newer version of Korvander to read the data file."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "The database is too big to be loaded into memory."),
    QT_TRANSLATE_NOOP("TLibraryMessages",
        "Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Unable to write to the file."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Unable to save your data to this file."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "The combined database would be too big."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "The music file is damaged and cannot be read."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Unable to create a temporary file in the folder of the music file."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "The music file %1 is read-only and cannot be replaced."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Unable to use a work file in the temporary folder."),
    QT_TRANSLATE_NOOP("TLibraryMessages",
        "The database is too big to be saved: a music file holds at most 15,000 artists, 15,000 albums and "
        "15,000 songs."),
    QT_TRANSLATE_NOOP("TLibraryMessages",
        "The database is too big to be saved: a music file holds at most 65,535 names and titles (one per "
        "artist and song, three per album)."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "There is not enough memory available to sort the songs"),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Could not open file for writing."),
    QT_TRANSLATE_NOOP("TLibraryMessages", "Unable to write to file"),
};

// Pairs a message form with the expression that recognises it. Form points at the string literal
// in Forms, which lives as long as the program and is also the key under which tr finds the
// translation.
struct TPattern {
    const char* Form;
    QRegularExpression Match;
};

// "The music file %1 is ..." matches the whole message, %1 standing for any text.
const std::vector<TPattern>& Patterns()
{
    // Built at the first call and kept, so the expressions are put together once; C++ guards this
    // initialisation when several threads arrive together.
    static const std::vector<TPattern> patterns = [] {
        std::vector<TPattern> list;
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        for (const char* form : Forms) {
            const QString english = QString::fromLatin1(form);
            // \A and \z tie the match to the entire message, so a longer text that merely contains
            // a form is not taken for it.
            QString expression = QStringLiteral("\\A");
            qsizetype from = 0;
            for (const QRegularExpressionMatch& m : placeholder.globalMatch(english)) {
                expression += QRegularExpression::escape(english.mid(from, m.capturedStart() - from));
                // In "The music file %1 is read-only and cannot be replaced." the placeholder
                // starts at 15: the 15 characters before it are added escaped, then this group,
                // and from moves on to 17.
                expression += QStringLiteral("(.*)");
                from = m.capturedEnd();
            }
            // Adds the rest after the last placeholder, or the whole form when it has none.
            // Escaping matters here: the brackets in "(one per artist and song, three per album)"
            // would otherwise form a group and change the capture count that Translate relies on.
            expression += QRegularExpression::escape(english.mid(from)) + QStringLiteral("\\z");
            // Lets a filled-in value contain line breaks, which a dot would not match by default.
            list.push_back({form, QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption)});
        }
        return list;
    }();
    return patterns;
}
} // namespace

QString TLibraryMessages::Translate(const QString& message)
{
    for (const TPattern& pattern : Patterns()) {
        const QRegularExpressionMatch m = pattern.Match.match(message);
        if (!m.hasMatch())
            continue;
        // Without a loaded translation tr returns the English form, placeholders included, so the
        // values are filled in either way.
        QString text = tr(pattern.Form);
        // One value at a time would read a "%2" inside a file name as a place for the next.
        switch (m.lastCapturedIndex()) {
        // Index 0 is the whole match, so the form has no placeholder.
        case 0: return text;
        case 1: return text.arg(m.captured(1));
        // Fills two values at most; a form with a third placeholder would need its own case.
        default: return text.arg(m.captured(1), m.captured(2));
        }
    }
    return message;
}

QStringList TLibraryMessages::Forms()
{
    QStringList forms;
    // The qualifier reaches the array, which this method's own name hides.
    for (const char* form : ::Forms)
        forms.append(QString::fromLatin1(form));
    return forms;
}
