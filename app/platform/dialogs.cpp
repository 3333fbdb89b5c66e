/*
 * Shows the program's message, file, print and font dialogs and turns their outcome into plain
 * values: an enum, a file name or a bool. Each of these requests goes first to the responder, if
 * one is set, and then no Qt dialog is made. Otherwise a modal dialog runs and the call returns
 * when it closes, with an empty result or false for a cancelled file, print or font dialog. The
 * responder and the default caption are shared by the whole process.
 */
#include "dialogs.h"

#include <QApplication>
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
// Not owned: nothing here deletes it, so a responder must outlive its use or be reset to null,
// which brings the real dialogs back.
TDialogResponder* GResponder = nullptr;
// Stands in for the caption of message requests that have none.
QString GCaption = QStringLiteral("Korvander");
} // namespace

void TDialogs::SetAppCaption(const QString& caption) { GCaption = caption; }
QString TDialogs::AppCaption() { return GCaption; }
void TDialogs::SetResponder(TDialogResponder* responder) { GResponder = responder; }
TDialogResponder* TDialogs::Responder() { return GResponder; }

namespace {
void TitleBarWithCloseOnly(QWidget* window)
{
    // CustomizeWindowHint makes Qt follow the separate button hints instead of its defaults.
    // Changing the flags hides a window that is already showing, so this belongs before it is
    // shown.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                           & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowContextHelpButtonHint));
}
} // namespace

void TDialogs::MakeFixedSize(QDialog* dialog)
{
    TitleBarWithCloseOnly(dialog);
    // With a layout the dialog keeps to the layout's size hint and follows later changes of
    // content. Without one its present size is frozen, so it must have its final size by now.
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
    // Enter picks the default button, which is the agreeing one in each set: Ok or Yes.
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
    // ButtonTexts go by this fixed order, not by the order on screen, which depends on the
    // platform. For YesNoCancel the texts "Keep", "" and "Back" rename Yes and Cancel and leave No
    // as it is.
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
        // A caption 200 pixels wide gives 340; one of 100 would give 240 and is lifted to 280. The
        // spacer has no height and spans all columns in a row of its own, so it only widens the
        // box.
        const int width = qMax(280, box->fontMetrics().horizontalAdvance(req.Caption) + 140);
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
    if (req.Caption.isEmpty())
        req.Caption = GCaption;
    // The caption is settled before this, so a responder sees the same one the box would show.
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
        // Cancel itself also ends here, as it has no case of its own above.
        return TMsgResult::Cancel;
    }
}

QString TDialogs::FileName(QWidget* parent, const TFileRequest& request)
{
    if (GResponder)
        return GResponder->FileName(request);
    QFileDialog dlg(parent, request.Title, request.InitialPath, request.Filter);
    dlg.setAcceptMode(request.Mode == TFileRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A file to save need not exist yet, while one to open must. Folder mode replaces this setting
    // just below.
    dlg.setFileMode(request.Mode == TFileRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.Mode == TFileRequest::Folder) {
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
    }
    if (!request.DefaultSuffix.isEmpty())
        dlg.setDefaultSuffix(request.DefaultSuffix);
    // Qt asks before overwriting unless told not to, so only the refusal needs an option.
    if (!request.OverwritePrompt)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    // An empty string is the sign of a cancelled dialog.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

QStringList TDialogs::FileNames(QWidget* parent, const TFileRequest& request)
{
    if (GResponder)
        return GResponder->FileNames(request);
    // Always opens existing files: the request's Mode, DefaultSuffix and OverwritePrompt are not
    // looked at here.
    QFileDialog dlg(parent, request.Title, request.InitialPath, request.Filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.selectedFiles();
}

bool TDialogs::Print(QWidget* parent, QPrinter& printer, int* copies)
{
    // Set before the responder is asked, so one that leaves the count alone still yields one copy.
    if (copies)
        *copies = 1;
    if (GResponder)
        return GResponder->Print(printer, copies);
    QPrintDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The count moves from the printer to the caller: 3 chosen copies give 3 in copies and 1 in
    // the printer. Were it left in both, a caller repeating the job 3 times could get 9. The
    // reading has to come before the reset.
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
    // Set from within the paint handler, which may hold references to it and to paint because
    // exec() returns before either goes away.
    bool printed = false;
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint, &printed](QPrinter* target) {
        // While previewing, the printer draws into the preview's pictures; the print button
        // of the preview asks again with the printer's own engine.
        const bool previewing = target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture;
        // Once true it stays true, even if the preview is painted again afterwards.
        if (!previewing)
            printed = true;
        paint(*target, previewing);
    });
    // The dialog's own result is not used; whether anything was printed is known only from the
    // paint requests.
    dlg.exec();
    return printed;
}

bool TDialogs::Font(QWidget* parent, QFont& font, const QString& title)
{
    if (GResponder)
        return GResponder->Font(font, title);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, font, parent, title);
    // On cancel the caller's font is not written to.
    if (ok)
        font = f;
    return ok;
}
