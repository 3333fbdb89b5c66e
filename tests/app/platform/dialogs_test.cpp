#include "dialogs.h"
#include "scriptedresponder.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
    }

    void shortTextStillShowsTheWholeCaption()
    {
        TMessageRequest req;
        req.Caption = QStringLiteral("Korvander 4.0c for Windows - A Rather Long File Name.mus");
        req.Text = QStringLiteral("Ok.");
        auto box = TDialogs::MakeMessageBox(nullptr, req);
        box->ensurePolished();
        QVERIFY(box->sizeHint().width() > box->fontMetrics().horizontalAdvance(req.Caption));
    }

    void responderHearsTheApplicationCaption()
    {
        TScriptedResponder answers;
        TDialogs::SetAppCaption(QStringLiteral("Korvander for Windows"));
        answers.MessageAnswers = {TMsgResult::Yes};
        QCOMPARE(TDialogs::Message(nullptr, TMsgKind::Question, QStringLiteral("Sure?"), TMsgButtons::YesNo),
                 TMsgResult::Yes);
        QCOMPARE(TDialogs::Message(nullptr, TMsgKind::Question, QStringLiteral("Sure?"), TMsgButtons::YesNo),
                 TMsgResult::No);
        QCOMPARE(answers.Messages.size(), 2);
        QCOMPARE(answers.Messages[0].Caption, QStringLiteral("Korvander for Windows"));
        QCOMPARE(TDialogs::Message(nullptr, TMsgKind::Error, QStringLiteral("x"), TMsgButtons::Ok,
                                   QStringLiteral("Own caption")),
                 TMsgResult::Ok);
        QCOMPARE(answers.Messages[2].Caption, QStringLiteral("Own caption"));
    }
};

QTEST_MAIN(TDialogsTest)
#include "dialogs_test.moc"
