// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"
#include "korvandini.h"
#include "scriptedresponder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// Checks the program's message boxes, file dialogs and print preview, partly by inspecting boxes
// that are built but not shown and partly through the calls that ask the user something. While a
// scripted responder is alive, requests take their answers from its lists and are recorded there,
// so nothing waits for a user. Without one the real modal dialog opens, and a timer started
// beforehand has to close it. The caption and the current file of each kind are static state that
// outlives a test, so the tests that name current files clear them again before they end.
class TDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The enum values travel as int columns, which Qt's meta-type system knows without
    // registration. In each row the expected default is the agreeing button: the yes/no/cancel
    // question expects the mask Yes, No and Cancel with Yes as default.
    void boxCarriesKindTextAndButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("defaultButton");
        QTest::newRow("warning ok") << int(TMsgKind::Warning) << int(TMsgButtons::Ok) << int(QMessageBox::Warning)
                                    << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        QTest::newRow("error ok/cancel") << int(TMsgKind::Error) << int(TMsgButtons::OkCancel)
                                         << int(QMessageBox::Critical) << int(QMessageBox::Ok | QMessageBox::Cancel)
                                         << int(QMessageBox::Ok);
        QTest::newRow("question yes/no") << int(TMsgKind::Question) << int(TMsgButtons::YesNo)
                                         << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No)
                                         << int(QMessageBox::Yes);
        QTest::newRow("question yes/no/cancel")
            << int(TMsgKind::Question) << int(TMsgButtons::YesNoCancel) << int(QMessageBox::Question)
            << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::Yes);
        QTest::newRow("information ok") << int(TMsgKind::Information) << int(TMsgButtons::Ok)
                                        << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                        << int(QMessageBox::Ok);
    }
    void boxCarriesKindTextAndButtons()
    {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, standard);
        QFETCH(int, defaultButton);
        TMessageRequest req;
        req.Kind = TMsgKind(kind);
        req.Buttons = TMsgButtons(buttons);
        req.Caption = QStringLiteral("Korvander 4.0c for Windows");
        req.Text = QStringLiteral("No match found.");
        auto box = TDialogs::MakeMessageBox(nullptr, req);
        QCOMPARE(box->text(), req.Text);
        QCOMPARE(box->windowTitle(), req.Caption);
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(int(box->standardButtons()), standard);
        // defaultButton() gives a button pointer, which standardButton() maps back to its enum
        // value. A box without a default would come out as NoButton, which no row expects.
        QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
    }

    // A message box takes its width from its contents and not from its title, so with a text as
    // short as "Ok." the long caption would be cut off unless the box is widened on purpose.
    void shortTextStillShowsTheWholeCaption()
    {
        TMessageRequest req;
        req.Caption = QStringLiteral("Korvander 4.0c for Windows - A Rather Long File Name.mus");
        req.Text = QStringLiteral("Ok.");
        auto box = TDialogs::MakeMessageBox(nullptr, req);
        // Applies the style and its font without showing the box, so that the size hint and the
        // font metrics below are measured with the same final font.
        box->ensurePolished();
        QVERIFY(box->sizeHint().width() > box->fontMetrics().horizontalAdvance(req.Caption));
    }

    void messageBoxOffersNoMaximise()
    {
        TMessageRequest req;
        req.Text = QStringLiteral("The file could not be read.");
        auto box = TDialogs::MakeMessageBox(nullptr, req);
        const Qt::WindowFlags flags = box->windowFlags();
        // Without the customize hint the window manager decides the buttons itself.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        // The customize hint switches off the default title bar hints, so the close button is
        // there only if it is asked for by name.
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    }

    // The two rows differ in where the size comes from: a layout works it out from its widgets,
    // while a dialog placed by hand has only the size it was given.
    void fixedSizeDialogKeepsItsSize_data()
    {
        QTest::addColumn<bool>("withLayout");
        QTest::newRow("laid out") << true;
        QTest::newRow("placed by hand") << false;
    }
    void fixedSizeDialogKeepsItsSize()
    {
        QFETCH(bool, withLayout);
        QDialog dialog;
        if (withLayout) {
            auto* layout = new QVBoxLayout(&dialog);
            layout->addWidget(new QLabel(QStringLiteral("Background picture"), &dialog));
            layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
        }
        else {
            // No layout manages this button, so nothing but the resize() call sets the dialog's
            // size. The dialog is the button's parent and deletes it.
            new QPushButton(QStringLiteral("OK"), &dialog);
            dialog.resize(300, 120);
        }
        // This comes before show() because Qt hides a visible window when its flags change, and
        // the flags are part of what is checked below.
        TDialogs::MakeFixedSize(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Read only after the window is exposed, when a layout has settled the final size.
        const QSize before = dialog.size();
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        // A dialog of 300 by 120 is asked to become 600 by 240 here; with the minimum equal to the
        // maximum, resize() clamps the request back to 300 by 120.
        dialog.resize(before * 2);
        QCOMPARE(dialog.size(), before);
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint));
    }

    // Own button captions replace the standard ones in the order of the buttons.
    void ownButtonTexts()
    {
        TMessageRequest req;
        req.Kind = TMsgKind::Warning;
        req.Text = QStringLiteral("Too tall.");
        req.Buttons = TMsgButtons::YesNoCancel;
        // Two texts for three buttons: the first goes to Yes, the second to No, and Cancel keeps
        // its standard label. That label depends on style and language, so the test only asks that
        // it is not empty.
        req.ButtonTexts = {QStringLiteral("&Go On"), QStringLiteral("&Side by Side")};
        std::unique_ptr<QMessageBox> box = TDialogs::MakeMessageBox(nullptr, req);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Go On"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("&Side by Side"));
        QVERIFY(!box->button(QMessageBox::Cancel)->text().isEmpty());
        req.Buttons = TMsgButtons::OkCancel;
        req.ButtonTexts = {QStringLiteral("&Go On"), QStringLiteral("Stop")};
        // The assignment deletes the first box, so no button pointer taken from it may be used
        // after this.
        box = TDialogs::MakeMessageBox(nullptr, req);
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("&Go On"));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Stop"));
        // The responder hears the whole request, with the application's caption.
        TScriptedResponder answers;
        answers.MessageAnswers = {TMsgResult::No};
        // No is not one of the OkCancel buttons in this request, so getting it back shows that the
        // scripted answer is returned as it stands.
        QCOMPARE(TDialogs::Message(nullptr, req), TMsgResult::No);
        QCOMPARE(answers.Messages.first().ButtonTexts, req.ButtonTexts);
        QCOMPARE(answers.Messages.first().Caption, TDialogs::AppCaption());
    }

    // The real preview asks for its pages as previewing ones; closed, it has printed nothing.
    void previewDrawsItsPagesAsPreviewing()
    {
        QPrinter printer(QPrinter::HighResolution);
        QList<bool> calls;
        // PrintPreview() blocks in the dialog's own event loop, so the dialog can only be closed
        // from something that loop runs, here a repeating timer.
        QTimer closer;
        int seen = 0;
        connect(&closer, &QTimer::timeout, this, [&] {
            // Ticks that arrive before the preview is the active modal widget get null from the
            // cast and do nothing; a later tick tries again.
            if (auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                ++seen;
                dlg->reject();
            }
        });
        closer.start(10);
        // The callback notes the previewing flag of each call and draws a line, so the preview has
        // a real page to render.
        const bool printed = TDialogs::PrintPreview(nullptr, printer, [&calls](QPrinter& target, bool previewing) {
            calls.append(previewing);
            QPainter painter(&target);
            painter.drawLine(0, 0, 100, 100);
        });
        // One sighting is enough: reject() ends the dialog, so a second count would mean that it
        // stayed open or opened again.
        QCOMPARE(seen, 1);
        QVERIFY(!printed);
        // An empty list would also pass the check for false below, so the test first makes sure
        // that pages were asked for at all.
        QVERIFY(!calls.isEmpty());
        QVERIFY(!calls.contains(false));
    }

    void responderHearsTheApplicationCaption()
    {
        TScriptedResponder answers;
        // Set before the first message, since the caption is filled in when the request is made.
        // It stays in force for the tests that run after this one.
        TDialogs::SetAppCaption(QStringLiteral("Korvander for Windows"));
        answers.MessageAnswers = {TMsgResult::Yes};
        QCOMPARE(TDialogs::Message(nullptr, TMsgKind::Question, QStringLiteral("Sure?"), TMsgButtons::YesNo),
                 TMsgResult::Yes);
        // The single scripted answer went to the call above. With none left, a Yes/No question
        // comes back as No, and the Ok box further down comes back as Ok.
        QCOMPARE(TDialogs::Message(nullptr, TMsgKind::Question, QStringLiteral("Sure?"), TMsgButtons::YesNo),
                 TMsgResult::No);
        QCOMPARE(answers.Messages.size(), 2);
        QCOMPARE(answers.Messages[0].Caption, QStringLiteral("Korvander for Windows"));
        QCOMPARE(TDialogs::Message(nullptr, TMsgKind::Error, QStringLiteral("x"), TMsgButtons::Ok,
                                   QStringLiteral("Own caption")),
                 TMsgResult::Ok);
        // A caption passed by the caller wins over the application's.
        QCOMPARE(answers.Messages[2].Caption, QStringLiteral("Own caption"));
    }

    // Each kind of file opens where the last file of that kind was chosen, kept in the
    // settings file, and proposes its name there; what the caller names itself comes first.
    void eachKindOpensInItsOwnFolder()
    {
        QTemporaryDir dir;
        // Sends the settings into the temporary folder, so remembered folders from the user's own
        // settings cannot change the expected paths. It has to be set before the first request
        // looks up a folder.
        qputenv("KORVANDER_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir(dir.path()).mkpath(QStringLiteral("music"));
        QDir(dir.path()).mkpath(QStringLiteral("tapes"));
        const QString music = dir.filePath(QStringLiteral("music"));
        const QString tapes = dir.filePath(QStringLiteral("tapes"));
        // With both defaults left alone, a request carries neither a proposed name nor a place to
        // open in, and the start path depends on the kind alone.
        const auto request = [](TFileKind kind, const QString& proposed = QString(), const QString& initial = QString()) {
            TFileRequest r;
            r.Mode = TFileRequest::Save;
            r.Kind = kind;
            r.ProposedName = proposed;
            r.InitialPath = initial;
            return r;
        };
        TScriptedResponder answers;
        // One answer for each of the eight FileName() calls below, in their order. Only the first
        // two choose a file; the other six count as cancelled and so leave the remembered folders
        // unchanged.
        answers.FileAnswers = {music + QStringLiteral("/a.mus"), tapes + QStringLiteral("/b.tape"), QString(),
                               QString(), QString(), QString(), QString(), QString()};
        TDialogs::FileName(nullptr, request(TFileKind::Music));
        TDialogs::FileName(nullptr, request(TFileKind::Tape));
        // A cancelled dialog leaves the kind's folder as it was.
        TDialogs::FileName(nullptr, request(TFileKind::Tape));
        // Read through a fresh settings object, so the folder must really have been stored. What
        // is kept is the folder of b.tape, not the file's path.
        QCOMPARE(TKorvandIni().ReadString(QStringLiteral("Folders"), QStringLiteral("Tapes"), QString()), tapes);
        TDialogs::FileName(nullptr, request(TFileKind::Music, QStringLiteral("demo.mus")));
        // Export has no folder of its own yet, so it borrows the one for music: music/demo.dbf.
        TDialogs::FileName(nullptr, request(TFileKind::Export, QStringLiteral("demo.dbf")));
        // Only the file name of a proposed path is used: /elsewhere is dropped and the tape folder
        // takes its place, giving tapes/side.tape.
        TDialogs::FileName(nullptr, request(TFileKind::Tape, QStringLiteral("/elsewhere/side.tape")));
        // The folder given by the caller beats the remembered music folder, so x.mus is proposed
        // in tapes.
        TDialogs::FileName(nullptr, request(TFileKind::Music, QStringLiteral("x.mus"), tapes));
        TDialogs::FileName(nullptr, request(TFileKind::Other));
        QStringList opened;
        // The recorded requests hold the start path after FileName() has filled it in, which makes
        // the choice visible without a real dialog.
        for (const TFileRequest& r : answers.FileRequests)
            opened.append(r.InitialPath);
        // A kind's first dialog opens where the music files are, or at home before there are any.
        QCOMPARE(opened, (QStringList{QDir::homePath(), music, tapes, music + QStringLiteral("/demo.mus"),
                                      music + QStringLiteral("/demo.dbf"), tapes + QStringLiteral("/side.tape"),
                                      tapes + QStringLiteral("/x.mus"), QString()}));
        // Beside the music file open, before the kind has a folder of its own.
        TDialogs::SetCurrentFile(TFileKind::Music, tapes + QStringLiteral("/open.mus"));
        // StartPath() works out the path without opening a dialog. Pdf has no folder of its own,
        // and the folder of the open music file, tapes, comes before the remembered music folder.
        QCOMPARE(TDialogs::StartPath(request(TFileKind::Pdf, QStringLiteral("open.pdf"))),
                 tapes + QStringLiteral("/open.pdf"));
        // With no current file, the checks below depend on the remembered folder alone, and later
        // tests start without an open music file.
        TDialogs::SetCurrentFile(TFileKind::Music, QString());
        // A folder that has gone is no place to open in.
        QVERIFY(QDir(music).removeRecursively());
        // The folder was remembered earlier but is no longer on the disk, so it counts as none,
        // and the start path falls back to the home folder with the proposed name.
        QCOMPARE(TDialogs::KindFolder(TFileKind::Music), QString());
        QCOMPARE(TDialogs::StartPath(request(TFileKind::Music, QStringLiteral("demo.mus"))),
                 QDir(QDir::homePath()).filePath(QStringLiteral("demo.mus")));
        qunsetenv("KORVANDER_CONFIG_DIR");
    }

    void proposedNamesTakeTheOpenFiles()
    {
        // Only the last suffix is exchanged, so ".v2" survives, and the folder is dropped. A name
        // without a suffix gets one added, and an empty path gives an empty name rather than a
        // bare ".pdf".
        QCOMPARE(TDialogs::NameWithSuffix(QStringLiteral("/tapes/Summer 1987.v2.mus"), QStringLiteral("dbf")),
                 QStringLiteral("Summer 1987.v2.dbf"));
        QCOMPARE(TDialogs::NameWithSuffix(QStringLiteral("/tapes/mixes"), QStringLiteral("pdf")),
                 QStringLiteral("mixes.pdf"));
        QCOMPARE(TDialogs::NameWithSuffix(QString(), QStringLiteral("pdf")), QString());
        // The kinds are tried in the order given and the first with a current file supplies the
        // name. Neither has one here, which relies on earlier tests having cleared theirs.
        QCOMPARE(TDialogs::ProposedName({TFileKind::Tape, TFileKind::Music}, QStringLiteral("pdf")), QString());
        TDialogs::SetCurrentFile(TFileKind::Music, QStringLiteral("/music/demo.mus"));
        QCOMPARE(TDialogs::ProposedName({TFileKind::Tape, TFileKind::Music}, QStringLiteral("pdf")),
                 QStringLiteral("demo.pdf"));
        TDialogs::SetCurrentFile(TFileKind::Tape, QStringLiteral("/tapes/beach.tape"));
        // Both kinds now have a current file, and Tape wins because it stands first in the list:
        // beach.pdf, not demo.pdf.
        QCOMPARE(TDialogs::ProposedName({TFileKind::Tape, TFileKind::Music}, QStringLiteral("pdf")),
                 QStringLiteral("beach.pdf"));
        TDialogs::SetCurrentFile(TFileKind::Tape, QString());
        TDialogs::SetCurrentFile(TFileKind::Music, QString());
        QCOMPARE(TDialogs::CurrentFile(TFileKind::Music), QString());
    }

    // The real dialog opens in the folder asked for with the proposed name filled in.
    void theDialogOpensWhereAsked()
    {
        QTemporaryDir dir;
        TFileRequest r;
        r.Mode = TFileRequest::Save;
        r.InitialPath = dir.path();
        r.ProposedName = QStringLiteral("demo.dbf");
        // Queued before FileName() blocks, so it runs once the dialog's own event loop starts and
        // finds the dialog as the active modal widget.
        QTimer::singleShot(0, [&dir] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Both sides are made canonical, since the temporary folder may be reached through a
            // symbolic link and the plain paths could then differ.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            // value(0) gives an empty string when nothing is selected, so a missing name fails the
            // comparison instead of stopping on a bad index.
            QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("demo.dbf"));
            dialog->reject();
        });
        // No responder exists in this test, so the real dialog opens; the rejection in the timer
        // is what makes the result empty.
        QCOMPARE(TDialogs::FileName(nullptr, r), QString());
    }
};

QTEST_MAIN(TDialogsTest)
#include "dialogs_test.moc"
