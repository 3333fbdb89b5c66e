#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TAlbumEditor;
class TAutoFile;
class TKorvanderDB;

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
    // A file that could not be read must not be overwritten by the next Save: empties the
    // database and drops its file name.
    void ForgetUnreadFile();

private:
    // Asks about unsaved changes and empties the database; false when the user cancelled.
    bool DiscardDatabase();
    bool LoadFile(const QString& fileName);
    void ShowLibraryError();

    TKorvanderDB* FDB;
    TAutoFile* FAutoFile;
    TAlbumEditor* FEditor;
    QPointer<QWidget> FDialogParent;
};
