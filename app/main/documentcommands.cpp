#include "documentcommands.h"

#include "albumeditor.h"
#include "autofile.h"
#include "dialogs.h"
#include "korvanderdb.h"
#include "waitcursor.h"

#include <QWidget>

namespace {
TFileRequest OpenDialog(const QString& title)
{
    TFileRequest r;
    r.Mode = TFileRequest::Open;
    r.Title = title;
    r.Filter = QStringLiteral("Korvander (*.mus);;All files (*)");
    r.DefaultSuffix = QStringLiteral("mus");
    return r;
}

TFileRequest SaveDialog()
{
    TFileRequest r;
    r.Mode = TFileRequest::Save;
    r.Filter = QStringLiteral("Korvander (*.mus)");
    r.DefaultSuffix = QStringLiteral("mus");
    r.OverwritePrompt = true;
    return r;
}

TFileRequest ExportDialog()
{
    TFileRequest r;
    r.Mode = TFileRequest::Save;
    r.Title = QStringLiteral("Export to dBase");
    r.Filter = QStringLiteral("dBase (*.dbf)");
    // A name typed without its extension still gives a file that dBase readers open.
    r.DefaultSuffix = QStringLiteral("dbf");
    r.OverwritePrompt = true;
    return r;
}
} // namespace

TDocumentCommands::TDocumentCommands(
    TKorvanderDB* db, TAutoFile* autoFile, TAlbumEditor* editor, QWidget* dialogParent, QObject* owner)
    : QObject(owner)
    , FDB(db)
    , FAutoFile(autoFile)
    , FEditor(editor)
    , FDialogParent(dialogParent)
{
}

void TDocumentCommands::ShowLibraryError()
{
    TDialogs::Message(FDialogParent, TMsgKind::Error, FDB->GetErrorText(), TMsgButtons::Ok);
}

bool TDocumentCommands::DiscardDatabase()
{
    if (FDB->GetChanged()) {
        switch (TDialogs::Message(FDialogParent, TMsgKind::Question,
            QStringLiteral("The current database has changed. Do you want to save it?"), TMsgButtons::YesNoCancel)) {
        case TMsgResult::Yes:
            if (!FileSave())
                return false;
            break;
        case TMsgResult::No:
            break;
        default:
            return false;
        }
    }
    FDB->NewDatabase();
    return true;
}

void TDocumentCommands::FileNew()
{
    if (DiscardDatabase())
        FAutoFile->SetAutoLoad(QString());
}

void TDocumentCommands::FileOpen()
{
    if (!DiscardDatabase())
        return;
    const QString name = TDialogs::FileName(FDialogParent, OpenDialog(QString()));
    if (name.isEmpty())
        return;
    LoadFile(name);
}

bool TDocumentCommands::OpenFile(const QString& fileName)
{
    if (!DiscardDatabase())
        return false;
    return LoadFile(fileName);
}

bool TDocumentCommands::LoadFile(const QString& fileName)
{
    bool loaded = false;
    {
        TWaitCursor wait;
        FDB->SetFileName(fileName);
        loaded = FDB->LoadDB();
    }
    if (loaded) {
        FAutoFile->SetAutoLoad(fileName);
        return true;
    }
    ShowLibraryError();
    ForgetUnreadFile();
    return false;
}

void TDocumentCommands::ForgetUnreadFile()
{
    FDB->NewDatabase();
}

bool TDocumentCommands::FileSave()
{
    bool saved = false;
    {
        TWaitCursor wait;
        saved = FDB->SaveDB();
    }
    if (saved)
        return true;
    ShowLibraryError();
    FAutoFile->SetAutoLoad(QString());
    FDB->SetFileName(QString());
    return FileSaveAs();
}

bool TDocumentCommands::FileSaveAs()
{
    for (;;) {
        const QString name = TDialogs::FileName(FDialogParent, SaveDialog());
        if (name.isEmpty())
            return false;
        bool saved = false;
        {
            TWaitCursor wait;
            FDB->SetFileName(name);
            saved = FDB->SaveDB();
        }
        if (saved) {
            FAutoFile->SetAutoLoad(name);
            return true;
        }
        if (TDialogs::Message(FDialogParent, TMsgKind::Error,
                QStringLiteral("Unable to save file under this name.  Please try another file name."),
                TMsgButtons::OkCancel)
            != TMsgResult::Ok)
            return false;
    }
}

void TDocumentCommands::FileMerge()
{
    const QString name = TDialogs::FileName(FDialogParent, OpenDialog(QStringLiteral("Merge")));
    if (name.isEmpty())
        return;
    bool merged = false;
    {
        TWaitCursor wait;
        merged = FDB->MergeDB(name);
    }
    if (!merged)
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
                QStringLiteral("You are editing an album.  Are you sure you want to exit Korvander?"),
                TMsgButtons::YesNo)
            == TMsgResult::Yes) {
            FEditor->CancelEditing();
        } else {
            canClose = false;
        }
    }
    if (FDB->GetChanged()) {
        switch (TDialogs::Message(FDialogParent, TMsgKind::Question,
            QStringLiteral("You have modified your database.  Do you want to save the changes?"),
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
    return canClose;
}
