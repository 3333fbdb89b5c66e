// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapecommands.h"

#include "dialogs.h"
#include "insertdocument.h"
#include "insertsettings.h"
#include "korvandini.h"
#include "songarrangement.h"
#include "tapefile.h"

#include <QFileInfo>
#include <QWidget>

namespace {
constexpr int MaxNamedSongs = 20;

// Avoids a doubled full stop: reasons from the tape reader already end in one, while system error
// texts may not.
QString Sentence(QString text)
{
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

TFileRequest TapeRequest(TFileRequest::TMode mode, const QString& initial)
{
    TFileRequest r;
    r.Mode = mode;
    r.Kind = TFileKind::Tape;
    r.Title = mode == TFileRequest::Open ? TTapeCommands::tr("Open Tape") : TTapeCommands::tr("Save Tape As");
    r.Filter = mode == TFileRequest::Open ? TTapeCommands::tr("Tapes (*.tape);;All files (*)")
                                          : TTapeCommands::tr("Tapes (*.tape)");
    r.DefaultSuffix = QStringLiteral("tape");
    r.InitialPath = initial;
    return r;
}
} // namespace

// The window is also the parent and deletes this object with itself. The document is held by a
// bare pointer and must stay alive as long as the commands are used.
TTapeCommands::TTapeCommands(TInsertDocument* document, QWidget* window)
    : QObject(window), FDocument(document), FWindow(window)
{
    // A new or loaded music file takes the songs away: the insert is no longer that tape,
    // and saving it must not write a tape without its songs over the file.
    connect(FDocument->SongArrangement(), &TSongArrangement::DatabaseReplaced, this, [this] {
        SetFileName(QString());
        MarkUnchanged();
    });
}

QByteArray TTapeCommands::Snapshot() const
{
    // Without the source index's answers: a source found for a song since does not make the
    // insert a changed tape; saving it writes the source all the same.
    return TapeFile::Write(TapeFile::FromDocument(*FDocument));
}

void TTapeCommands::SetSourceLookup(QObject* owner, TSourceLookup lookup)
{
    FLookupOwner = owner;
    FLookup = owner ? std::move(lookup) : TSourceLookup();
}

TTapeCommands::TSourceLookup TTapeCommands::Lookup() const
{
    return FLookupOwner ? FLookup : TSourceLookup();
}

bool TTapeCommands::IsModified() const { return Snapshot() != FSaved; }

void TTapeCommands::MarkUnchanged() { FSaved = Snapshot(); }

// Kept apart from Remember, so clearing the name when the music file is replaced does not clear
// the last tape in the settings.
void TTapeCommands::SetFileName(const QString& path)
{
    if (path == FFileName)
        return;
    FFileName = path;
    Q_EMIT FileNameChanged(path);
}

void TTapeCommands::Remember(const QString& path)
{
    TKorvandIni().WriteString(InsertSettings::CassetteSection(), InsertSettings::LastTapeKey(), path);
}

bool TTapeCommands::Save()
{
    return FFileName.isEmpty() ? SaveAs() : SaveTo(FFileName);
}

bool TTapeCommands::SaveAs()
{
    QString path = TDialogs::FileName(FWindow, TapeRequest(TFileRequest::Save, FFileName));
    if (path.isEmpty())
        return false;
    // "mix" becomes "mix.tape", while a name with a suffix of its own is left as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tape");
    return SaveTo(path);
}

bool TTapeCommands::SaveTo(const QString& path)
{
    const TTape tape = TapeFile::FromDocument(*FDocument, Lookup());
    QString why;
    if (!TapeFile::Save(path, tape, &why)) {
        TDialogs::Message(FWindow, TMsgKind::Error,
                          tr("The tape could not be saved to %1: %2").arg(path, Sentence(why)));
        return false;
    }
    // The songs hold the sources the file now holds; one song to one entry, in order.
    TSongArrangement* songs = FDocument->SongArrangement();
    for (qsizetype i = 0; i < songs->SongCount() && i < tape.Songs.size(); ++i)
        songs->SetTapeSource(songs->Songs()[i], tape.Songs.at(i).Source);
    FSaved = Snapshot();
    SetFileName(QFileInfo(path).absoluteFilePath());
    Remember(FFileName);
    return true;
}

bool TTapeCommands::Open()
{
    if (!QuerySave())
        return false;
    const QString path = TDialogs::FileName(FWindow, TapeRequest(TFileRequest::Open, FFileName));
    return !path.isEmpty() && OpenFile(path);
}

bool TTapeCommands::OpenFile(const QString& path)
{
    TTape tape;
    QString why;
    if (!TapeFile::Load(path, &tape, &why)) {
        TDialogs::Message(FWindow, TMsgKind::Error,
                          tr("The tape %1 could not be opened: %2").arg(path, Sentence(why)));
        return false;
    }
    QString pictureError;
    const QList<TTapeSongMatch> matches =
        TapeFile::ApplyToDocument(tape, *FDocument, FDocument->SongArrangement()->DataSource(), &pictureError);
    SetFileName(QFileInfo(path).absoluteFilePath());
    Remember(FFileName);
    Q_EMIT Opened();
    // Opening alone changes nothing the user would be asked to save: songs found by a looser
    // match are saved under their new names with the next change, the songs not found stay
    // as the file has them, and a lost picture is named below.
    MarkUnchanged();
    TellMatches(tape.Songs, matches);
    if (!pictureError.isEmpty()) {
        TDialogs::Message(FWindow, TMsgKind::Error,
                          tr("The tape %1 opens without its background picture.\n\n%2").arg(path, pictureError));
    }
    return true;
}

void TTapeCommands::TellMatches(const QList<TTapeSong>& songs, const QList<TTapeSongMatch>& matches)
{
    QStringList missing;
    QStringList loose;
    for (qsizetype i = 0; i < songs.size() && i < matches.size(); ++i) {
        const TTapeSong& s = songs.at(i);
        const TTapeSongMatch& m = matches.at(i);
        if (m.Match == TTapeMatch::Exact)
            continue;
        (m.Match == TTapeMatch::Missing ? missing : loose).append(TTapeSongFinder::Describe(s, m));
    }
    const auto named = [](QStringList lines) {
        const qsizetype all = lines.size();
        lines = lines.mid(0, MaxNamedSongs);
        if (all > MaxNamedSongs)
            lines.append(tr("and %1 more").arg(all - MaxNamedSongs));
        return lines.join(QLatin1Char('\n'));
    };
    QStringList parts;
    if (!missing.isEmpty()) {
        parts.append(tr("These songs of the tape are not in the music database. They stay on the tape, greyed, "
                        "and are saved with it as they are:\n\n") +
                     named(missing));
    }
    if (!loose.isEmpty())
        parts.append(tr("These songs of the tape were found by a looser match:\n\n") + named(loose));
    if (!parts.isEmpty()) {
        TDialogs::Message(FWindow, missing.isEmpty() ? TMsgKind::Information : TMsgKind::Warning,
                          parts.join(QStringLiteral("\n\n")));
    }
}

bool TTapeCommands::QuerySave()
{
    if (!IsModified())
        return true;
    switch (TDialogs::Message(FWindow, TMsgKind::Question,
                              tr("The cassette insert has changed. Do you want to save the tape?"),
                              TMsgButtons::YesNoCancel)) {
    case TMsgResult::Yes: return Save();
    case TMsgResult::No: return true;
    default: return false;
    }
}

void TTapeCommands::ReopenLast()
{
    const QString path =
        TKorvandIni().ReadString(InsertSettings::CassetteSection(), InsertSettings::LastTapeKey(), QString());
    // A tape moved or deleted since is simply not reopened.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        OpenFile(path);
}
