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
    r.Title = mode == TFileRequest::Open ? QStringLiteral("Open Tape") : QStringLiteral("Save Tape As");
    r.Filter = mode == TFileRequest::Open ? QStringLiteral("Tapes (*.tape);;All files (*)") : QStringLiteral("Tapes (*.tape)");
    r.DefaultSuffix = QStringLiteral("tape");
    r.InitialPath = initial;
    return r;
}
} // namespace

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
    return TapeFile::Write(TapeFile::FromDocument(*FDocument));
}

bool TTapeCommands::IsModified() const { return Snapshot() != FSaved; }

void TTapeCommands::MarkUnchanged() { FSaved = Snapshot(); }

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
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tape");
    return SaveTo(path);
}

bool TTapeCommands::SaveTo(const QString& path)
{
    const TTape tape = TapeFile::FromDocument(*FDocument);
    QString why;
    if (!TapeFile::Save(path, tape, &why)) {
        TDialogs::Message(FWindow, TMsgKind::Error,
                          tr("The tape could not be saved to %1: %2").arg(path, Sentence(why)));
        return false;
    }
    FSaved = TapeFile::Write(tape);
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
    const QStringList missing =
        TapeFile::ApplyToDocument(tape, *FDocument, FDocument->SongArrangement()->DataSource(), &pictureError);
    SetFileName(QFileInfo(path).absoluteFilePath());
    Remember(FFileName);
    Q_EMIT Opened();
    // The songs left out and a lost picture are gone from the tape as it now stands.
    MarkUnchanged();
    if (!missing.isEmpty()) {
        QStringList named = missing.mid(0, MaxNamedSongs);
        if (missing.size() > MaxNamedSongs)
            named.append(tr("and %1 more").arg(missing.size() - MaxNamedSongs));
        TDialogs::Message(FWindow, TMsgKind::Warning,
                          tr("These songs of the tape are not in the music database and have been left out:\n\n") +
                              named.join(QLatin1Char('\n')));
    }
    if (!pictureError.isEmpty())
        TDialogs::Message(FWindow, TMsgKind::Error, pictureError);
    return true;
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
