#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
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

struct TFileRequest {
    enum TMode { Open, Save, OpenMany, Folder }; // Folder: an existing folder, through FileName
    TMode Mode = Open;
    QString Title;
    // Qt filter form: "Music files (*.mus);;All files (*)".
    QString Filter;
    QString DefaultSuffix; // without the dot
    QString InitialPath;   // folder, or a file to preselect
    bool OverwritePrompt = true;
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
    // Returns the chosen path, or an empty string on cancel.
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

    // Gives a dialog laid out for one size that size for good, and a title bar with only a
    // close button (window managers otherwise offer to maximise it). Call after its layout is set.
    static void MakeFixedSize(QDialog* dialog);

    // The message box Message shows when no responder answers; tests look at it.
    static std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const TMessageRequest& request);

    // Tests install a responder; nullptr restores the real dialogs. Not owned.
    static void SetResponder(TDialogResponder* responder);
    static TDialogResponder* Responder();
};
