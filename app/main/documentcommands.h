// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

struct TFileRequest;
class QWidget;
class TAlbumEditor;
class TAutoFile;
class TKorvanderAlbum;
class TKorvanderDB;
class TSourceIndex;

// The file commands of the main window: New, Open, Save, Save As, Merge and Export, the
// questions before the window closes, and forgetting a file that could not be read. The
// remembered last file follows what was opened and saved.
class TDocumentCommands : public QObject {
    Q_OBJECT
public:
    // dialogParent parents the message boxes and file dialogs; editor ends an album edit
    // that the user agreed to give up.
    TDocumentCommands(TKorvanderDB* db, TAutoFile* autoFile, TAlbumEditor* editor, QWidget* dialogParent,
                      QObject* owner = nullptr);
    ~TDocumentCommands() override;

    void FileNew();
    // Asks about unsaved changes, then for a file, and opens it.
    void FileOpen();
    // What File > Open does once a file was chosen (the questions first). True when the
    // file was loaded; false when the user cancelled or the file could not be read (the
    // message has been shown).
    bool OpenFile(const QString& fileName);
    // Return whether the database was saved.
    bool FileSave();
    bool FileSaveAs();
    void FileMerge();
    void FileExport();
    // Asks about an album being edited and about unsaved changes; true when the window may close.
    bool CloseQuery();
    // Asked before New, Open, Merge and Exit would drop the cassette insert's tape; false
    // stops the command (the insert window's QuerySaveTape). None set: nothing is asked.
    void SetQuerySaveTape(std::function<bool()> query) { FQuerySaveTape = std::move(query); }
    // The songs' sources: written beside the music file by every save, carried through a
    // merge, and their changes asked about as the database's are. An index that cannot be
    // read is named in a message.
    void SetSourceIndex(TSourceIndex* sources);
    // A file that could not be read must not be overwritten by the next Save: empties the
    // database and drops its file name.
    void ForgetUnreadFile();
    // The file to remember for the next start. A file missing at start-up is forgotten for
    // saving but still remembered (KeepLastFile), until another file is opened, saved or New
    // is chosen.
    QString FileToRemember() const;
    void KeepLastFile(const QString& fileName);

private:
    // Ask about an album being edited and about unsaved changes; false when the user
    // cancelled (a failed save counts as cancelled).
    bool QueryEndEditing();
    bool QuerySaveChanges();
    bool QueryTape() { return !FQuerySaveTape || FQuerySaveTape(); }
    // Ends editing without storing and empties the database.
    void DiscardDatabase();
    void ClearMissingLastFile();
    bool LoadFile(const QString& fileName);
    // Save As with the dialog proposing that path (empty: none).
    bool SaveAs(const QString& proposed);
    TFileRequest OpenDialog(const QString& title) const;
    TFileRequest SaveDialog(const QString& proposed) const;
    TFileRequest ExportDialog() const;
    void ShowLibraryError();
    // Unsaved changes of the database or of its songs' sources.
    bool Changed() const;
    // After the music file was saved: its index beside it; a failure is told, the music
    // file stays saved.
    void SaveSources();

    TKorvanderDB* FDB;
    TAutoFile* FAutoFile;
    TAlbumEditor* FEditor;
    QPointer<QWidget> FDialogParent;
    // The album shown again after a failed merge, kept while the component may point at it.
    std::unique_ptr<TKorvanderAlbum> FShownAlbum;
    QString FMissingLastFile;
    bool FKeepLastFile = false;
    std::function<bool()> FQuerySaveTape;
    QPointer<TSourceIndex> FSources;
};
