// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

class QDialog;
class QFileDialog;
class QMessageBox;
class QPrinter;
class QWidget;

// Every message box, question, file dialog, print dialog and font dialog of the program
// goes through TDialogs, so tests can answer them and check their exact texts and buttons.

enum class TMsgKind { Warning, Error, Information, Question };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMsgResult { Ok, Cancel, Yes, No };

struct TMessageRequest {
    TMsgKind Kind = TMsgKind::Information;
    QString Caption;
    QString Text;
    TMsgButtons Buttons = TMsgButtons::Ok;
    // Own captions for the buttons, in the order Ok or Yes, No, Cancel of Buttons; an empty
    // or missing entry keeps the standard caption.
    QStringList ButtonTexts;
};

// What a file dialog is for. Each kind opens in the folder of the last file chosen for it
// (kept in "Korvand.ini"), so that tapes, pictures and exports do not send one another's
// dialogs to the wrong place; Other keeps no folder of its own. Audio: a song's sound file.
enum class TFileKind { Other, Music, Tape, Picture, Export, Pdf, Audio };

struct TFileRequest {
    enum TMode { Open, Save, OpenMany, Folder }; // Folder: an existing folder, through FileName
    TMode Mode = Open;
    QString Title;
    // Qt filter form: "Music files (*.mus);;All files (*)".
    QString Filter;
    QString DefaultSuffix; // without the dot
    // A folder, or a file to preselect; when empty the dialog opens in the kind's folder.
    // TDialogs hands the responder the request with the place the dialog opens in here.
    QString InitialPath;
    bool OverwritePrompt = true;
    TFileKind Kind = TFileKind::Other;
    // A file name (without folder) the dialog proposes in the folder it opens in.
    QString ProposedName;
};

// Draws the pages onto printer: previewing is true while the preview shows them, false when
// the user prints from the preview (the printer then holds the choices of its print dialog).
using TPreviewPaint = std::function<void(QPrinter& printer, bool previewing)>;

// Stands in for the user in tests. The defaults refuse everything (Cancel, No, empty name).
class TDialogResponder {
public:
    virtual ~TDialogResponder() = default;
    virtual TMsgResult Message(const TMessageRequest& request) = 0;
    virtual QString FileName(const TFileRequest& request) = 0;
    // Several files at once (OpenMany); by default the one answer of FileName.
    virtual QStringList FileNames(const TFileRequest& request)
    {
        const QString name = FileName(request);
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
    // May set up the printer (for example an output file); true means OK.
    virtual bool Print(QPrinter& printer, int* copies) = 0;
    virtual bool PrinterSetup(QPrinter& printer) = 0;
    virtual bool Font(QFont& font, const QString& title) = 0;
    // The print preview; paint draws the pages (see TDialogs::PrintPreview). By default the
    // preview is closed without printing.
    virtual bool PrintPreview(QPrinter& printer, const TPreviewPaint& paint)
    {
        Q_UNUSED(printer);
        Q_UNUSED(paint);
        return false;
    }
};

class TDialogs {
public:
    // Application caption used on message boxes that do not name one.
    static void SetAppCaption(const QString& caption);
    static QString AppCaption();

    static TMsgResult Message(QWidget* parent, TMsgKind kind, const QString& text,
                              TMsgButtons buttons = TMsgButtons::Ok, const QString& caption = QString());
    // A message with everything of the request; an empty caption is the application's.
    static TMsgResult Message(QWidget* parent, TMessageRequest request);
    // Returns the chosen path, or an empty string on cancel. The folder of a chosen file
    // becomes its kind's folder.
    static QString FileName(QWidget* parent, const TFileRequest& request);
    // The chosen existing files (OpenMany), or an empty list on cancel.
    static QStringList FileNames(QWidget* parent, const TFileRequest& request);
    // The print dialog. copies receives the number of copies asked for (1 when the
    // dialog offers none); the printer itself is set to print one copy.
    static bool Print(QWidget* parent, QPrinter& printer, int* copies);
    static bool PrinterSetup(QWidget* parent, QPrinter& printer);
    // The print preview of whatever paint draws, on the printer's page; true when the user
    // printed from it.
    static bool PrintPreview(QWidget* parent, QPrinter& printer, const TPreviewPaint& paint);
    static bool Font(QWidget* parent, QFont& font, const QString& title);

    // Where the dialog of a request opens: InitialPath, else the kind's folder, else (for a
    // kind other than Other) the open music file's folder, the music files' folder or home;
    // with the proposed name in that folder.
    static QString StartPath(const TFileRequest& request);
    // The folder the last file of a kind was chosen in, while it exists; empty otherwise.
    static QString KindFolder(TFileKind kind);
    // The file of a kind that the program has open now (the music file, the tape), whose
    // name requests may propose; empty for none.
    static void SetCurrentFile(TFileKind kind, const QString& path);
    static QString CurrentFile(TFileKind kind);
    // The name of path with suffix instead of its own ("/tapes/demo.mus", "pdf": "demo.pdf");
    // empty for an empty path.
    static QString NameWithSuffix(const QString& path, const QString& suffix);
    // NameWithSuffix of the first current file of the kinds in from; empty when none is open.
    static QString ProposedName(std::initializer_list<TFileKind> from, const QString& suffix);

    // Gives a dialog laid out for one size that size for good, and a title bar with only a
    // close button (window managers otherwise offer to maximise it). Call after its layout is set.
    static void MakeFixedSize(QDialog* dialog);

    // The message box Message shows when no responder answers; tests look at it.
    static std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const TMessageRequest& request);

    // Tests install a responder; nullptr restores the real dialogs. Not owned.
    static void SetResponder(TDialogResponder* responder);
    static TDialogResponder* Responder();

private:
    static QString RunFileDialog(QWidget* parent, const TFileRequest& request);
    // Puts the dialog in path's folder, or in the folder path names with its file chosen.
    static void OpenAt(QFileDialog& dialog, const QString& path);
};
