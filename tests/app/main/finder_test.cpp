// SPDX-License-Identifier: GPL-3.0-or-later
// Find and Find Again over the page showing: direction, list ends, case, whole word,
// the searching box and its Cancel.
#include "editorform.h"

#include "canceldialog.h"
#include "canceldlgwrapper.h"
#include "exceptions.h"
#include "scriptedresponder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Runs searches through the form's finder and checks the row selected, the messages shown and the
// current album, which may follow the row only after events have run. Each test starts with a new
// fixture, responder and form from init; AddAlbums fills the lists, SetRow places the start, and
// Search hands text and options to the find dialog and starts the finder. Some tests go through
// the menu handlers or the dialog's button instead, where focus or the handling of errors matters.
class TFinderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;
    std::unique_ptr<TEditorForm> Form;
    std::unique_ptr<TScriptedResponder> Answers;

    // Albums "A00" ... in order, with the given titles at chosen places.
    void AddAlbums(const QStringList& titles)
    {
        for (const QString& t : titles)
            F->AddAlbum(t, QStringLiteral("Artist"), {{t + QStringLiteral(" song"), 100, {}}});
        // Resequence and the notice come once, after the last album, so the lists load the
        // finished set; the row numbers in the tests rely on that.
        F->Resequence();
        F->DB->Notify(deLoaded);
    }
    QString CurrentTitle() const
    {
        // With no current album this gives an empty string, so a comparison fails instead of
        // following a null pointer.
        return F->DB->CurrentAlbum() ? F->DB->CurrentAlbum()->GetTitle() : QString();
    }
    TKorvanderSelector* Albums() const { return Form->Book->Selector(0); }
    bool Search(const QString& text, bool down, bool matchCase = false, bool wholeWord = false)
    {
        // All four settings are written on every call, so nothing carries over from an earlier
        // search in the same test. The dialog need not be visible, and the result tells whether a
        // match was found.
        TFindDialog* d = Form->Finder->FindDialog();
        d->SetFindText(text);
        d->SetDown(down);
        d->SetMatchCase(matchCase);
        d->SetWholeWord(wholeWord);
        return Form->Finder->FindDialogFind();
    }

private Q_SLOTS:
    void init()
    {
        F = std::make_unique<TViewFixture>();
        Answers = std::make_unique<TScriptedResponder>();
        Form = std::make_unique<TEditorForm>(F->DB.get());
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    void cleanup()
    {
        // The form holds a plain pointer to the fixture's database, so it has to go before F.
        Form.reset();
        Answers.reset();
        F.reset();
    }

    void whileEditingTheListsAreNotSearched()
    {
        AddAlbums({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        QTRY_COMPARE(CurrentTitle(), QStringLiteral("Alpha"));
        F->DB->SetEditing(true);
        // "Gamma" is at row 2 and would match, so the false result comes from the editing state
        // alone; the same search succeeds below once editing is off.
        QVERIFY(!Search(QStringLiteral("gamma"), true));
        QCOMPARE(Answers->Texts(),
                 QStringList{QStringLiteral("Save or cancel the album you are editing before searching the lists.")});
        QCOMPARE(Albums()->Row(), 0);
        QCOMPARE(CurrentTitle(), QStringLiteral("Alpha"));
        F->DB->SetEditing(false);
        // Cleared so that the last check sees only messages from the second search.
        Answers->Messages.clear();
        QVERIFY(Search(QStringLiteral("gamma"), true));
        QVERIFY(Answers->Messages.isEmpty());
    }

    void searchesFromTheRowAfterTheCurrentOne_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found"); // -1 for no match
        // Titles in the list: 0 "Alpha Love", 1 "Beta", 2 "Gamma", 3 "Omega love".
        QTest::newRow("down to the last row") << 2 << true << QStringLiteral("love") << 3;
        QTest::newRow("up to the first row") << 1 << false << QStringLiteral("love") << 0;
        QTest::newRow("down from the last row: no wrap") << 3 << true << QStringLiteral("love") << -1;
        QTest::newRow("up from the first row") << 0 << false << QStringLiteral("love") << -1;
        // Only row 0 contains "alpha" and a search down from 0 begins at row 1, so the expected
        // result is -1.
        QTest::newRow("current row is skipped") << 0 << true << QStringLiteral("alpha") << -1;
        QTest::newRow("small letters find capitals") << 2 << false << QStringLiteral("beta") << 1;
    }
    void searchesFromTheRowAfterTheCurrentOne()
    {
        QFETCH(int, start);
        QFETCH(bool, down);
        QFETCH(QString, text);
        QFETCH(int, found);
        AddAlbums({QStringLiteral("Alpha Love"), QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Omega love")});
        // Confirms the order the data rows assume before any row number is used.
        QCOMPARE(Albums()->Cells(0, 3), QStringLiteral("Omega love"));
        Albums()->SetRow(start);
        QCOMPARE(Search(text, down), found >= 0);
        // A miss leaves the row where it was: "love" down from 2 moves to 3, but down from 3 finds
        // nothing and stays at 3.
        QCOMPARE(Albums()->Row(), found >= 0 ? found : start);
        QCOMPARE(Answers->Texts(), found >= 0 ? QStringList() : QStringList{QStringLiteral("No match found.")});
        if (found < 0)
            QCOMPARE(Answers->Messages.at(0).Kind, TMsgKind::Information);
        else
            QTRY_COMPARE(CurrentTitle(), Albums()->Cells(0, found));
        // Hit or miss, the searching box must be gone and the find dialog usable again.
        QVERIFY(!Form->Finder->CancelDlgWrapper()->Dialog());
        QVERIFY(Form->Finder->FindDialog()->isEnabled());
    }

    void matchCaseAndWholeWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("found");
        // 0 "start", 1 "Lovely Rita", 2 "Love Me Do", 3 "I Love You", 4 "All You Need Is Love"
        QTest::newRow("case off") << QStringLiteral("love") << false << false << 1;
        // The titles have "Love" and "Lovely" but no "love" in small letters, hence -1.
        QTest::newRow("case on, capitals differ") << QStringLiteral("love") << true << false << -1;
        QTest::newRow("case on, same capitals") << QStringLiteral("Love") << true << false << 1;
        // At row 1 "Love" runs on into "Lovely", so the match moves on to row 2, "C Love Me Do".
        QTest::newRow("whole word skips the longer word") << QStringLiteral("love") << false << true << 2;
    }
    void matchCaseAndWholeWord()
    {
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(int, found);
        // The leading letters A to E keep the titles in the row order the data counts on.
        AddAlbums({QStringLiteral("A start"), QStringLiteral("B Lovely Rita"), QStringLiteral("C Love Me Do"),
                   QStringLiteral("D I Love You"), QStringLiteral("E All You Need Is Love")});
        // Row 0 has no "love" in it, so skipping the starting row hides no match.
        Albums()->SetRow(0);
        QCOMPARE(Search(text, true, matchCase, wholeWord), found >= 0);
        QCOMPARE(Albums()->Row(), found >= 0 ? found : 0);
    }

    void wholeWordAtEndAndBetweenBlanks()
    {
        AddAlbums({QStringLiteral("A start"), QStringLiteral("B lovely"), QStringLiteral("C i love you"),
                   QStringLiteral("D all is love")});
        Albums()->SetRow(0);
        QVERIFY(Search(QStringLiteral("love"), true, false, true));
        QCOMPARE(Albums()->Row(), 2);
        // The second search goes on from row 2, where the first one stopped. Row 2 has blanks on
        // both sides of the word; in row 3 the word ends the title.
        QVERIFY(Search(QStringLiteral("love"), true, false, true));
        QCOMPARE(Albums()->Row(), 3);
    }

    void searchesThePageShowing()
    {
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}});
        F->AddAlbum(QStringLiteral("Harvest"), QStringLiteral("Neil Young"), {{QStringLiteral("Old Man"), 203, {}}});
        F->Resequence();
        F->DB->Notify(deLoaded);
        Form->Book->SetPageIndex(2);
        TKorvanderSelector* songs = Form->Book->Selector(2);
        songs->SetRow(2);
        QVERIFY(Search(QStringLiteral("old"), false));
        QCOMPARE(songs->Cells(0, songs->Row()), QStringLiteral("Old Man"));
        // The match is a song, and the current album becomes the one that holds it.
        QTRY_COMPARE(CurrentTitle(), QStringLiteral("Harvest"));
        Form->Book->SetPageIndex(1);
        // The artist list takes over once it has been painted.
        QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), Form->Book->Selector(1));
        QVERIFY(Search(QStringLiteral("neil"), true));
        QCOMPARE(Form->Book->Selector(1)->Row(), 1);
        QTRY_COMPARE(CurrentTitle(), QStringLiteral("Harvest"));
    }

    // A real message box gives the focus back to its parent, the main window, when it closes.
    void focusReturnsToTheDialogAfterNoMatch()
    {
        struct TBoxLikeResponder : TScriptedResponder {
            QWidget* Parent = nullptr;
            TMsgResult Message(const TMessageRequest& request) override
            {
                // Takes the activation away from the dialog before answering, so the finder has to
                // give it back. Parent must be set before the first message.
                Parent->activateWindow();
                return TScriptedResponder::Message(request);
            }
        };
        AddAlbums({QStringLiteral("Alpha"), QStringLiteral("Beta")});
        // The usual responder is released before the local one is created, so the two don't
        // overlap; cleanup can reset the empty pointer again without harm.
        Answers.reset();
        TBoxLikeResponder box;
        box.Parent = Form.get();
        TFindDialog* dialog = Form->Finder->FindDialog();
        Form->Finder->FindMenuClick();
        // Without this wait the later check could pass or fail on the first activation instead of
        // the return from the message.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->SetFindText(QStringLiteral("zebra"));
        dialog->FindNextButton()->click();
        QCOMPARE(box.Texts(), QStringList{QStringLiteral("No match found.")});
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog));
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        // Return at once searches again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A second message shows that the key reached the dialog and ran the search again with
        // "zebra" still entered.
        QCOMPARE(box.Texts().size(), 2);
    }

    void findAgainWithoutTextOpensTheDialog()
    {
        AddAlbums({QStringLiteral("Alpha"), QStringLiteral("Beta")});
        QVERIFY(!Form->Finder->FindDialog()->isVisible());
        // No text has been entered yet, so the dialog opens and no message appears.
        Form->Finder->FindAgainMenuClick();
        QVERIFY(Form->Finder->FindDialog()->isVisible());
        QVERIFY(Answers->Messages.isEmpty());
        Form->Finder->FindDialog()->SetFindText(QStringLiteral("bet"));
        Form->Finder->FindDialog()->close();
        // The text outlives closing the dialog: "bet" is found at row 1, "Beta", and the dialog
        // stays hidden.
        Form->Finder->FindAgainMenuClick();
        QCOMPARE(Albums()->Row(), 1);
        QVERIFY(!Form->Finder->FindDialog()->isVisible());
    }

    void cancelStopsALongSearch()
    {
        QStringList titles;
        // Numbers are padded to three digits, "Album 000" to "Album 299", so text order equals
        // number order and "Zebra" lands at row 300, well past the point where events are let
        // through.
        for (int i = 0; i < 300; ++i)
            titles.append(QStringLiteral("Album %1").arg(i, 3, 10, QLatin1Char('0')));
        titles.append(QStringLiteral("Zebra"));
        AddAlbums(titles);
        Albums()->SetRow(0);
        QString boxCaption;
        // The lambda only records what it sees, and the checks follow after Search returns,
        // because a failing QVERIFY inside it would leave just the lambda. The timer has to be set
        // first, since Search doesn't return until it is done or cancelled.
        bool othersDisabled = false;
        // Clicked while the search lets events through at row 64.
        QTimer::singleShot(0, this, [&]() {
            for (QWidget* w : QApplication::topLevelWidgets())
                for (const QLabel* l : w->findChildren<QLabel*>())
                    if (l->isVisible() && l->text() == QStringLiteral("Searching..."))
                        boxCaption = l->window()->windowTitle();
            // Read before the click, while the search still holds the other windows disabled.
            othersDisabled = !Form->isEnabled() && !Form->Finder->FindDialog()->isEnabled();
            Form->Finder->CancelDlgWrapper()->Dialog()->CancelBtn()->click();
        });
        QVERIFY(!Search(QStringLiteral("zebra"), true));
        // The program's cancel box, with the rest of the program held while it stands.
        QCOMPARE(boxCaption, QStringLiteral("Korvander"));
        QVERIFY(othersDisabled);
        QVERIFY(Form->isEnabled());
        QVERIFY(Albums()->FindCancelled());
        QCOMPARE(Albums()->Row(), 0);
        // A cancelled search ends with the same message as one that ran to the end, so
        // FindCancelled is what tells them apart.
        QCOMPARE(Answers->Texts(), QStringList{QStringLiteral("No match found.")});
        // Without the click the same search reaches the end of the list.
        QVERIFY(Search(QStringLiteral("zebra"), true));
        QCOMPARE(Albums()->Cells(0, Albums()->Row()), QStringLiteral("Zebra"));
    }

    void unknownPageIsARangeError()
    {
        Form->Book->addTab(new QWidget, QStringLiteral("Extra"));
        // The finder knows pages 0 to 2; the added tab is index 3, the first one out of range.
        Form->Book->SetPageIndex(3);
        // Caught by hand so the message text can be compared; the macro used for the cancel call
        // checks only the type.
        try {
            Form->Finder->FindDialogFind();
            QFAIL("no ERangeError");
        } catch (const ERangeError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Tabbed notebook has more pages than expected"));
        }
        QVERIFY_THROWS_EXCEPTION(ERangeError, Form->Finder->CancelDlgWrapperCancel());
        // From the dialog's button the error reaches the user instead.
        Form->Finder->FindDialog()->SetFindText(QStringLiteral("x"));
        // Here the same error arrives as a message instead of an exception. It is the only text
        // recorded, so the direct calls above showed none.
        Form->Finder->FindDialog()->FindNextButton()->click();
        QCOMPARE(Answers->Texts(), QStringList{QStringLiteral("Tabbed notebook has more pages than expected")});
    }
};

// The Q_OBJECT class is defined in this .cpp, so the generated moc code has to be included after
// it.
QTEST_MAIN(TFinderTest)
#include "finder_test.moc"
