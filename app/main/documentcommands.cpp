// SPDX-License-Identifier: GPL-3.0-or-later
#include "documentcommands.h"

#include "albumeditor.h"
#include "autofile.h"
#include "dialogs.h"
#include "korvanderalbum.h"
#include "korvanderdb.h"
#include "sourceindex.h"
#include "sourceindexfile.h"
#include "waitcursor.h"

#include <QDir>
#include <QWidget>

// Carries out the file commands on one database object. Commands that replace the database first
// ask about the album being edited, unsaved changes and the tape, and empty it only when all three
// agree. Opening ends in LoadFile, saving in FileSave or SaveAs, and these also set which file is
// loaded at the next start. The song source index is optional and follows the database through
// saving, merging and closing. The dialog methods only fill in a request; TDialogs shows it.
TFileRequest TDocumentCommands::OpenDialog(const QString& title) const
{
    TFileRequest r;
    r.Mode = TFileRequest::Open;
    r.Kind = TFileKind::Music;
    r.Title = title;
    r.Filter = tr("Korvander (*.mus);;All files (*)");
    r.DefaultSuffix = QStringLiteral("mus");
    return r;
}

TFileRequest TDocumentCommands::SaveDialog(const QString& proposed) const
{
    TFileRequest r;
    r.Mode = TFileRequest::Save;
    r.Kind = TFileKind::Music;
    r.Filter = tr("Korvander (*.mus)");
    r.DefaultSuffix = QStringLiteral("mus");
    r.OverwritePrompt = true;
    // The file's own folder and name, to keep or to change.
    r.InitialPath = proposed;
    return r;
}

TFileRequest TDocumentCommands::ExportDialog() const
{
    TFileRequest r;
    r.Mode = TFileRequest::Save;
    r.Kind = TFileKind::Export;
    r.Title = tr("Export to dBase");
    r.Filter = tr("dBase (*.dbf)");
    // A name typed without its extension still gives a file that dBase readers open.
    r.DefaultSuffix = QStringLiteral("dbf");
    r.OverwritePrompt = true;
    r.ProposedName = TDialogs::NameWithSuffix(FDB->FileName(), QStringLiteral("dbf"));
    return r;
}

// The pointers are kept, not owned: database, auto file and editor must outlive this object. The
// dialog parent is held in a QPointer and turns null when the widget is destroyed.
TDocumentCommands::TDocumentCommands(
    TKorvanderDB* db, TAutoFile* autoFile, TAlbumEditor* editor, QWidget* dialogParent, QObject* owner)
    : QObject(owner)
    , FDB(db)
    , FAutoFile(autoFile)
    , FEditor(editor)
    , FDialogParent(dialogParent)
{
}

// Defined here because destroying FShownAlbum needs the full TKorvanderAlbum type, which the
// header only declares.
TDocumentCommands::~TDocumentCommands() = default;

void TDocumentCommands::ShowLibraryError()
{
    TDialogs::Message(FDialogParent, TMsgKind::Error, FDB->GetErrorText(), TMsgButtons::Ok);
}

void TDocumentCommands::SetSourceIndex(TSourceIndex* sources)
{
    // Held in a QPointer: if the index is destroyed first, the tests of FSources elsewhere see
    // null and leave it out.
    FSources = sources;
    // Told once the load that read it is over, whichever command loaded the file.
    connect(sources, &TSourceIndex::ReadFailed, this,
            [this](const QString& message) { TDialogs::Message(FDialogParent, TMsgKind::Warning, message); },
            Qt::QueuedConnection);
}

// A change in the index alone is enough to bring up the save question.
bool TDocumentCommands::Changed() const
{
    return FDB->GetChanged() || (FSources && FSources->Changed());
}

void TDocumentCommands::SaveSources()
{
    if (!FSources)
        return;
    QString error;
    // The path comes from the database, so this has to run after the music file was saved and
    // while its name is still set.
    if (FSources->Save(FDB->FileName(), &error))
        return;
    TDialogs::Message(FDialogParent, TMsgKind::Warning,
                      tr("The music file was saved, but its audio-source index could not be written to \"%1\": %2")
                          .arg(QDir::toNativeSeparators(SourceIndexFile::PathFor(FDB->FileName())), error));
}

// Only asks. The edit goes on after a Yes until DiscardDatabase ends it, so cancelling at a later
// question leaves the album as it was being typed.
bool TDocumentCommands::QueryEndEditing()
{
    if (!FDB->Editing())
        return true;
    return TDialogs::Message(FDialogParent, TMsgKind::Question,
               tr("You are editing an album.  Are you sure you want to discard it?"), TMsgButtons::YesNo)
        == TMsgResult::Yes;
}

bool TDocumentCommands::QuerySaveChanges()
{
    if (!Changed())
        return true;
    switch (TDialogs::Message(FDialogParent, TMsgKind::Question,
        tr("The current database has changed. Do you want to save it?"), TMsgButtons::YesNoCancel)) {
    case TMsgResult::Yes: return FileSave();
    case TMsgResult::No: return true;
    // Cancel, or any other answer, stops the command, as does a Yes whose save did not succeed.
    default: return false;
    }
}

// The order matters: the edit ends while its record still exists, and the index keeps its
// measurements before the database is emptied.
void TDocumentCommands::DiscardDatabase()
{
    if (FDB->Editing())
        FEditor->CancelEditing();
    if (FSources)
        FSources->KeepMeasurements();
    FDB->NewDatabase();
}

void TDocumentCommands::FileNew()
{
    // The first question that is declined ends the command and the later ones are not asked. A
    // save made at the second question stands even if the tape question then stops everything.
    if (!QueryEndEditing() || !QuerySaveChanges() || !QueryTape())
        return;
    DiscardDatabase();
    // The new database has no file name, so without this FileToRemember would go on giving the
    // file kept by KeepLastFile.
    ClearMissingLastFile();
    FAutoFile->SetAutoLoad(QString());
}

void TDocumentCommands::FileOpen()
{
    if (!QueryEndEditing() || !QuerySaveChanges() || !QueryTape())
        return;
    // Nothing is given up before a file was chosen.
    const QString name = TDialogs::FileName(FDialogParent, OpenDialog(QString()));
    if (name.isEmpty())
        return;
    // The old content goes before the new file is read, so a failed load leaves an empty database,
    // not the previous one.
    DiscardDatabase();
    LoadFile(name);
}

bool TDocumentCommands::OpenFile(const QString& fileName)
{
    if (!QueryEndEditing() || !QuerySaveChanges() || !QueryTape())
        return false;
    DiscardDatabase();
    return LoadFile(fileName);
}

bool TDocumentCommands::LoadFile(const QString& fileName)
{
    bool loaded = false;
    {
        // The block ends the wait cursor before a message box can open; the other commands do the
        // same.
        TWaitCursor wait;
        // LoadDB takes no path and reads the file named here.
        FDB->SetFileName(fileName);
        loaded = FDB->LoadDB();
    }
    if (loaded) {
        ClearMissingLastFile();
        FAutoFile->SetAutoLoad(fileName);
        return true;
    }
    // Shown before the database is emptied, because the text is fetched from the database object.
    ShowLibraryError();
    ForgetUnreadFile();
    return false;
}

void TDocumentCommands::ForgetUnreadFile()
{
    FDB->NewDatabase();
}

void TDocumentCommands::KeepLastFile(const QString& fileName)
{
    FMissingLastFile = fileName;
    FKeepLastFile = true;
}

void TDocumentCommands::ClearMissingLastFile()
{
    FMissingLastFile.clear();
    FKeepLastFile = false;
}

QString TDocumentCommands::FileToRemember() const
{
    // If /music/a.mus was missing at start-up, KeepLastFile holds it and it is returned while the
    // database has no name. As soon as the database has one, that name wins, whatever the flag
    // says.
    if (FKeepLastFile && FDB->FileName().isEmpty())
        return FMissingLastFile;
    return FDB->FileName();
}

bool TDocumentCommands::FileSave()
{
    bool saved = false;
    {
        TWaitCursor wait;
        saved = FDB->SaveDB();
    }
    if (saved) {
        SaveSources();
        return true;
    }
    ShowLibraryError();
    ClearMissingLastFile();
    FAutoFile->SetAutoLoad(QString());
    // Copied before the name is cleared, so that Save As can still propose it. If the user cancels
    // there, the database is left without a name.
    const QString failed = FDB->FileName();
    FDB->SetFileName(QString());
    return SaveAs(failed);
}

bool TDocumentCommands::FileSaveAs()
{
    return SaveAs(FDB->FileName());
}

bool TDocumentCommands::SaveAs(const QString& proposed)
{
    // Ends with a successful save, an empty choice or a declined retry. Each retry proposes the
    // same path as the first time.
    for (;;) {
        const QString name = TDialogs::FileName(FDialogParent, SaveDialog(proposed));
        if (name.isEmpty())
            return false;
        bool saved = false;
        {
            TWaitCursor wait;
            FDB->SetFileName(name);
            saved = FDB->SaveDB();
        }
        if (saved) {
            SaveSources();
            ClearMissingLastFile();
            FAutoFile->SetAutoLoad(name);
            return true;
        }
        if (TDialogs::Message(FDialogParent, TMsgKind::Error,
                tr("Unable to save file under this name.  Please try another file name."),
                TMsgButtons::OkCancel)
            != TMsgResult::Ok)
            return false;
    }
}

void TDocumentCommands::FileMerge()
{
    // A merge replaces every record, so the album being typed could not be stored afterwards.
    if (FDB->Editing()) {
        TDialogs::Message(FDialogParent, TMsgKind::Information,
            tr("Save or cancel the album you are editing before merging another database."));
        return;
    }
    if (!QueryTape())
        return;
    const QString name = TDialogs::FileName(FDialogParent, OpenDialog(tr("Merge")));
    if (name.isEmpty())
        return;
    // The merge lets go of the album on display; a merge that fails changes no record, so
    // the same album is shown again.
    std::unique_ptr<TKorvanderAlbum> shown;
    // A second object for the same record, made from its handle; it stays null when no album is
    // shown.
    if (TKorvanderAlbum* current = FDB->CurrentAlbum())
        shown = std::make_unique<TKorvanderAlbum>(FDB, current->Handle());
    bool merged = false;
    {
        TWaitCursor wait;
        // The merge makes every record anew: the sources go across by the songs' names.
        const std::optional<TSourceIndex::TMergeState> sources =
            FSources ? std::optional(FSources->BeforeMerge()) : std::nullopt;
        merged = FDB->MergeDB(name);
        if (merged && sources)
            FSources->AfterMerge(*sources, name);
    }
    if (merged)
        return;
    if (shown && !FDB->CurrentAlbum()) {
        FDB->SetCurrentAlbum(shown.get());
        // Ownership moves to the member because the database now points at this album; the local
        // pointer would free it on return.
        FShownAlbum = std::move(shown);
    }
    ShowLibraryError();
}

void TDocumentCommands::FileExport()
{
    const QString name = TDialogs::FileName(FDialogParent, ExportDialog());
    if (name.isEmpty())
        return;
    bool exported = false;
    {
        TWaitCursor wait;
        // The database keeps its own file name, and the file loaded at the next start stays the
        // same.
        exported = FDB->ExportToDBase(name);
    }
    if (!exported)
        ShowLibraryError();
}

bool TDocumentCommands::CloseQuery()
{
    bool canClose = true;
    if (FDB->Editing()) {
        if (TDialogs::Message(FDialogParent, TMsgKind::Question,
                tr("You are editing an album.  Are you sure you want to exit Korvander?"),
                TMsgButtons::YesNo)
            == TMsgResult::Yes) {
            // The edit is ended right here, before the changes are looked at.
            FEditor->CancelEditing();
        } else {
            canClose = false;
        }
    }
    if (Changed()) {
        switch (TDialogs::Message(FDialogParent, TMsgKind::Question,
            tr("You have modified your database.  Do you want to save the changes?"),
            TMsgButtons::YesNoCancel)) {
        case TMsgResult::Yes:
            if (!FileSave())
                canClose = false;
            break;
        case TMsgResult::No:
            break;
        default:
            canClose = false;
            break;
        }
    }
    // The tape is asked about only when nothing before has kept the window open.
    if (canClose && !QueryTape())
        canClose = false;
    // Left to the end, so that it happens only when the window really may close.
    if (canClose && FSources)
        FSources->KeepMeasurements();
    return canClose;
}
