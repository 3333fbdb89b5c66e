// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs.h"

#include <QList>
#include <QPrinter>
#include <QStringList>

#include <functional>

// Answers the program's dialogs in tests and records what was asked. Queue answers
// before the action; an unqueued message is answered with its most cautious button
// (Cancel, No or OK), an unqueued file dialog with cancel.
class TScriptedResponder : public TDialogResponder {
public:
    TScriptedResponder() { TDialogs::SetResponder(this); }
    ~TScriptedResponder() override { TDialogs::SetResponder(nullptr); }

    QList<TMessageRequest> Messages;
    QList<TFileRequest> FileRequests;
    QList<TMsgResult> MessageAnswers;
    QStringList FileAnswers;
    // Print and printer set-up: answer, and optionally prepare the printer (PDF output...).
    bool PrintAnswer = false;
    int PrintCopies = 1;
    std::function<void(QPrinter&)> PreparePrinter;
    bool FontAnswer = false;
    QFont FontToGive;
    int PrintRequests = 0;
    int FontRequests = 0;
    // The preview: PreparePreview sets up the printer it draws on (a PDF file stands for the
    // preview's pages); with PreviewPrints the user then prints from it, on a printer set
    // up by PreparePrinter with PrintCopies copies.
    std::function<void(QPrinter&)> PreparePreview;
    bool PreviewPrints = false;
    int PreviewRequests = 0;

    TMsgResult Message(const TMessageRequest& request) override
    {
        Messages.append(request);
        if (!MessageAnswers.isEmpty())
            return MessageAnswers.takeFirst();
        switch (request.Buttons) {
        case TMsgButtons::Ok: return TMsgResult::Ok;
        case TMsgButtons::YesNo: return TMsgResult::No;
        default: return TMsgResult::Cancel;
        }
    }
    QString FileName(const TFileRequest& request) override
    {
        FileRequests.append(request);
        return FileAnswers.isEmpty() ? QString() : FileAnswers.takeFirst();
    }
    bool Print(QPrinter& printer, int* copies) override
    {
        ++PrintRequests;
        if (PreparePrinter)
            PreparePrinter(printer);
        if (copies)
            *copies = PrintCopies;
        return PrintAnswer;
    }
    bool PrinterSetup(QPrinter& printer) override
    {
        if (PreparePrinter)
            PreparePrinter(printer);
        return PrintAnswer;
    }
    bool Font(QFont& font, const QString&) override
    {
        ++FontRequests;
        if (FontAnswer)
            font = FontToGive;
        return FontAnswer;
    }
    bool PrintPreview(QPrinter& printer, const TPreviewPaint& paint) override
    {
        ++PreviewRequests;
        if (PreparePreview)
            PreparePreview(printer);
        paint(printer, true);
        if (!PreviewPrints)
            return false;
        if (PreparePrinter)
            PreparePrinter(printer);
        printer.setCopyCount(PrintCopies);
        paint(printer, false);
        return true;
    }
    // The texts of all messages shown so far.
    QStringList Texts() const
    {
        QStringList t;
        for (const TMessageRequest& m : Messages)
            t.append(m.Text);
        return t;
    }
};
