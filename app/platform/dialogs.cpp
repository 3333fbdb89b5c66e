// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include "dialogsettings.h"
#include "korvandini.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFileDialog>
#include <QDialog>
#include <QGridLayout>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
// Asks the user for answers, files, printers and fonts, through Qt's dialogs or, while GResponder
// is set, through that object instead. File requests pass through Resolved on the way in and
// RememberFolder on the way out whichever of the two answers, so folders are remembered alike.
// Those folders are kept in the ini file, while the responder, the caption and the current files
// are shared by the whole program and last only as long as it runs. StartPath joins both sources
// to pick where a dialog opens.
TDialogResponder* GResponder = nullptr;
QString GCaption = QStringLiteral("Korvander");
QHash<TFileKind, QString> GCurrentFiles;

// The folder of what the user chose becomes where the kind's dialog opens next time.
void RememberFolder(const TFileRequest& request, const QString& chosen)
{
    // A kind without a key and a cancelled dialog both leave the ini file alone, so a cancel keeps
    // the earlier folder.
    const QString key = DialogSettings::FolderKey(request.Kind);
    if (key.isEmpty() || chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // A chosen folder is stored itself, a chosen file by its folder: "/tapes/old" stays
    // "/tapes/old" in Folder mode, while "/tapes/a.mus" gives "/tapes".
    const QString folder = request.Mode == TFileRequest::Folder ? info.absoluteFilePath() : info.absolutePath();
    TKorvandIni().WriteString(DialogSettings::FoldersSection(), key, folder);
}

// The request as the dialog (or a responder) sees it: with the place it opens in.
TFileRequest Resolved(const TFileRequest& request)
{
    // Works on a copy, as the caller's request is const. StartPath folds ProposedName into
    // InitialPath, so RunFileDialog and OpenAt need only the latter.
    TFileRequest r = request;
    r.InitialPath = TDialogs::StartPath(request);
    return r;
}
} // namespace

QString TDialogs::KindFolder(TFileKind kind)
{
    const QString key = DialogSettings::FolderKey(kind);
    if (key.isEmpty())
        return QString();
    const QString folder = TKorvandIni().ReadString(DialogSettings::FoldersSection(), key, QString());
    // The stored folder may have gone since. The entry is not erased then, so it counts again once
    // the folder is back.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

// The result may be a folder, a folder with a file name, a bare name or empty, and OpenAt copes
// with each. For a Tape request with no stored folder, "/songs/a.mus" open and "a.txt" proposed,
// it is "/songs/a.txt".
QString TDialogs::StartPath(const TFileRequest& request)
{
    // Drops any folder in the proposed name, which must not override the one worked out below.
    const QString name = QFileInfo(request.ProposedName).fileName();
    QString folder = request.InitialPath;
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return folder; // a file to preselect: its own name
    if (folder.isEmpty())
        folder = KindFolder(request.Kind);
    // A kind's first dialog opens beside the music file, or where the music files are, or
    // at home; never in whatever folder the program happened to be started from.
    if (folder.isEmpty() && request.Kind != TFileKind::Other) {
        // With no music file open the name is empty, and the stored music folder is tried next.
        const QFileInfo music(CurrentFile(TFileKind::Music));
        folder = !music.fileName().isEmpty() && music.absoluteDir().exists() ? music.absolutePath()
                                                                             : KindFolder(TFileKind::Music);
        if (folder.isEmpty())
            folder = QDir::homePath();
    }
    if (name.isEmpty())
        return folder;
    // Only kind Other can still be without a folder here; its bare name then goes to OpenAt, which
    // selects it without changing folder.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void TDialogs::SetCurrentFile(TFileKind kind, const QString& path)
{
    // An empty path takes the entry out, so a closed file's name is no longer proposed.
    if (path.isEmpty())
        GCurrentFiles.remove(kind);
    else
        GCurrentFiles.insert(kind, path);
}

QString TDialogs::CurrentFile(TFileKind kind)
{
    return GCurrentFiles.value(kind);
}

QString TDialogs::NameWithSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    // A path ending in a slash names no file and gives an empty result too.
    if (info.fileName().isEmpty())
        return QString();
    // Only the last suffix is replaced: "demo.v2.mus" with "pdf" becomes "demo.v2.pdf", and plain
    // "demo" becomes "demo.pdf".
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return base + QLatin1Char('.') + suffix;
}

QString TDialogs::ProposedName(std::initializer_list<TFileKind> from, const QString& suffix)
{
    // The order of the kinds is their priority: a later one counts only when those before it have
    // no file open.
    for (TFileKind kind : from) {
        const QString name = NameWithSuffix(CurrentFile(kind), suffix);
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

void TDialogs::SetAppCaption(const QString& caption) { GCaption = caption; }
QString TDialogs::AppCaption() { return GCaption; }
// Only the pointer is kept, so a responder must be taken out with nullptr before it is destroyed.
void TDialogs::SetResponder(TDialogResponder* responder) { GResponder = responder; }
TDialogResponder* TDialogs::Responder() { return GResponder; }

namespace {
void TitleBarWithCloseOnly(QWidget* window)
{
    // Qt heeds the single title bar hints only together with CustomizeWindowHint. Changing the
    // flags hides a visible window, so this belongs before the window is shown.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                           & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowContextHelpButtonHint));
}
} // namespace

void TDialogs::MakeFixedSize(QDialog* dialog)
{
    TitleBarWithCloseOnly(dialog);
    // With a layout the dialog keeps to the layout's size hint, even when its contents change.
    // Without one the present size is frozen, so it must have been set before.
    if (QLayout* layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    else
        dialog->setFixedSize(dialog->size());
}

std::unique_ptr<QMessageBox> TDialogs::MakeMessageBox(QWidget* parent, const TMessageRequest& req)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (req.Kind) {
    case TMsgKind::Warning: icon = QMessageBox::Warning; break;
    case TMsgKind::Error: icon = QMessageBox::Critical; break;
    case TMsgKind::Information: icon = QMessageBox::Information; break;
    case TMsgKind::Question: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons std = QMessageBox::Ok;
    QMessageBox::StandardButton def = QMessageBox::Ok;
    switch (req.Buttons) {
    case TMsgButtons::Ok: std = QMessageBox::Ok; def = QMessageBox::Ok; break;
    case TMsgButtons::OkCancel: std = QMessageBox::Ok | QMessageBox::Cancel; def = QMessageBox::Ok; break;
    case TMsgButtons::YesNo: std = QMessageBox::Yes | QMessageBox::No; def = QMessageBox::Yes; break;
    case TMsgButtons::YesNoCancel:
        std = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        def = QMessageBox::Yes;
        break;
    }
    auto box = std::make_unique<QMessageBox>(icon, req.Caption, req.Text, std, parent);
    box->setDefaultButton(def);
    // ButtonTexts is matched to this fixed order, not to where the platform places the buttons.
    // For YesNoCancel the texts "Save", "" and "Back" rename Yes and Cancel and leave No as it is;
    // surplus texts are ignored.
    QList<QMessageBox::StandardButton> order;
    for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (std.testFlag(b))
            order.append(b);
    for (int i = 0; i < order.size() && i < req.ButtonTexts.size(); ++i)
        if (!req.ButtonTexts.at(i).isEmpty())
            box->button(order.at(i))->setText(req.ButtonTexts.at(i));
    TitleBarWithCloseOnly(box.get());
    // A short text would make the box narrower than its caption, which the title bar then cuts.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // A caption 200 pixels wide asks for 340, and one of up to 140 pixels gets the minimum of
        // 280.
        const int width = qMax(280, box->fontMetrics().horizontalAdvance(req.Caption) + 140);
        // An empty row of no height across all columns holds the width, because QMessageBox sizes
        // itself from its layout and would undo a plain resize. The grid takes ownership of the
        // spacer.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

TMsgResult TDialogs::Message(QWidget* parent, TMsgKind kind, const QString& text, TMsgButtons buttons,
                             const QString& caption)
{
    TMessageRequest req;
    req.Kind = kind;
    req.Caption = caption;
    req.Text = text;
    req.Buttons = buttons;
    return Message(parent, req);
}

TMsgResult TDialogs::Message(QWidget* parent, TMessageRequest req)
{
    // Filled in before the responder is asked, so that it sees the caption the user would see.
    if (req.Caption.isEmpty())
        req.Caption = GCaption;
    if (GResponder)
        return GResponder->Message(req);

    std::unique_ptr<QMessageBox> box = MakeMessageBox(parent, req);
    const int r = box->exec();
    switch (r) {
    case QMessageBox::Ok: return TMsgResult::Ok;
    case QMessageBox::Yes: return TMsgResult::Yes;
    case QMessageBox::No: return TMsgResult::No;
    default:
        // Closing the box with Escape counts as its most cautious answer.
        if (req.Buttons == TMsgButtons::Ok)
            return TMsgResult::Ok;
        if (req.Buttons == TMsgButtons::YesNo)
            return TMsgResult::No;
        // A click on Cancel also ends here, as no case above names it.
        return TMsgResult::Cancel;
    }
}

QString TDialogs::FileName(QWidget* parent, const TFileRequest& asked)
{
    const TFileRequest request = Resolved(asked);
    const QString chosen = GResponder ? GResponder->FileName(request) : RunFileDialog(parent, request);
    RememberFolder(request, chosen);
    return chosen;
}

QString TDialogs::RunFileDialog(QWidget* parent, const TFileRequest& request)
{
    QFileDialog dlg(parent, request.Title, QString(), request.Filter);
    // Folder mode first gets the settings of Open here, and the block below then replaces the file
    // mode.
    dlg.setAcceptMode(request.Mode == TFileRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(request.Mode == TFileRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.Mode == TFileRequest::Folder) {
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
    }
    if (!request.DefaultSuffix.isEmpty())
        dlg.setDefaultSuffix(request.DefaultSuffix);
    if (!request.OverwritePrompt)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    // Once the modes are set, which start the dialog's selection afresh.
    OpenAt(dlg, request.InitialPath);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

QStringList TDialogs::FileNames(QWidget* parent, const TFileRequest& asked)
{
    const TFileRequest request = Resolved(asked);
    QStringList chosen;
    if (GResponder) {
        chosen = GResponder->FileNames(request);
    } else {
        QFileDialog dlg(parent, request.Title, QString(), request.Filter);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFiles);
        OpenAt(dlg, request.InitialPath);
        if (dlg.exec() == QDialog::Accepted)
            chosen = dlg.selectedFiles();
    }
    // The first file stands for the whole selection when the folder is stored.
    if (!chosen.isEmpty())
        RememberFolder(request, chosen.constFirst());
    return chosen;
}

void TDialogs::OpenAt(QFileDialog& dialog, const QString& path)
{
    // Without a place of its own the dialog opens where Qt's last dialog of any kind was.
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        dialog.setDirectory(path);
        return;
    }
    // A bare name such as "demo.pdf" would resolve to the program's working directory, so it is
    // only selected; "/tapes/demo.pdf" opens "/tapes" and selects the file there.
    if (info.isAbsolute() || path.contains(QLatin1Char('/')))
        dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

bool TDialogs::Print(QWidget* parent, QPrinter& printer, int* copies)
{
    // Set first, so that copies holds a usable number even after a cancel.
    if (copies)
        *copies = 1;
    if (GResponder)
        return GResponder->Print(printer, copies);
    QPrintDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Must be read before the printer is reset below. If the user asks for 3, copies gets 3 and
    // the printer keeps 1, which leaves the repeating to the caller and avoids 9 sheets for a
    // page.
    if (copies)
        *copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    return true;
}

bool TDialogs::PrinterSetup(QWidget* parent, QPrinter& printer)
{
    if (GResponder)
        return GResponder->PrinterSetup(printer);
    QPageSetupDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

bool TDialogs::PrintPreview(QWidget* parent, QPrinter& printer, const TPreviewPaint& paint)
{
    if (GResponder)
        return GResponder->PrintPreview(printer, paint);
    QPrintPreviewDialog dlg(&printer, parent);
    bool printed = false;
    // The signal comes for each fresh drawing of the preview and again for printing, so printed,
    // once true, stays true. The captured references hold because the signal is handled while exec
    // below is running.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint, &printed](QPrinter* target) {
        // While previewing, the printer draws into the preview's pictures; the print button
        // of the preview asks again with the printer's own engine.
        const bool previewing = target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture;
        if (!previewing)
            printed = true;
        paint(*target, previewing);
    });
    // Its result is not used: how the preview was closed does not tell whether anything was
    // printed.
    dlg.exec();
    return printed;
}

bool TDialogs::Font(QWidget* parent, QFont& font, const QString& title)
{
    if (GResponder)
        return GResponder->Font(font, title);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, font, parent, title);
    // On a cancel the caller's font stays untouched.
    if (ok)
        font = f;
    return ok;
}
