// SPDX-License-Identifier: GPL-3.0-or-later
// The album field controls on their panel: definitions from the library, values of the
// current album, the editing look, accelerators and the drag of the current album.
#include "autoheightpanel.h"
#include "korvanderfieldctrl.h"
#include "viewdrag.h"
#include "viewfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

class TKorvanderFieldCtrlTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;
    std::unique_ptr<TAutoHeightPanel> Panel;
    // Plain pointers to controls created on Panel, in a fixed order: title, artist and media at 0
    // to 2, user fields from 3 on. The list is empty until Build has run.
    QList<TKorvanderFieldCtrl*> Fields;

    // Called by each test rather than by init. Definitions made before it test how the controls
    // are built, and those made after it test how they follow a change.
    void Build()
    {
        Panel = std::make_unique<TAutoHeightPanel>();
        Panel->resize(400, 300);
        Fields = TKorvanderFieldCtrl::CreateAlbumFields(Panel.get(), F->DB.get());
    }
    // Asks isHidden, not isVisible: it tells whether the control itself was hidden, so it also
    // works while the panel has not been shown. Labels keep their & marks.
    QStringList Visible() const
    {
        QStringList v;
        for (const TKorvanderFieldCtrl* f : Fields)
            if (!f->isHidden())
                v.append(f->LabelText() + (f->FieldType() == ftCombo ? QStringLiteral(":combo") : QStringLiteral(":edit")));
        return v;
    }

private Q_SLOTS:
    void init() { F = std::make_unique<TViewFixture>(); }
    void cleanup()
    {
        // The drag starter is shared by the whole program and may hold references to a finished
        // test's local variables, so it is taken out before anything else.
        SetViewDragStarter({});
        // The fields were given a plain pointer to the fixture's library, so the panel goes before
        // the fixture.
        Panel.reset();
        Fields.clear();
        F.reset();
    }

    void standardFieldsOnlyAndPanelFits()
    {
        Build();
        QCOMPARE(Visible(), (QStringList{QStringLiteral("&Album:edit"), QStringLiteral("A&rtist:edit"),
                                         QStringLiteral("&Media:combo")}));
        QCOMPARE(Fields.at(2)->Items(),
                 (QStringList{QStringLiteral("CD"), QStringLiteral("LP"), QStringLiteral("Cassette"), QStringLiteral("DAT"),
                              QStringLiteral("45"), QStringLiteral("3\" CD")}));
        // The panel ends below the media control by the top margin of the highest control.
        QCOMPARE(Panel->height(), Fields.at(2)->y() + Fields.at(2)->height() + 7);
        // The top position of 7 is the margin that the height check above adds below the media
        // control.
        QCOMPARE(Fields.at(0)->pos(), QPoint(33, 7));
        // The last control has its place even though no user field is defined and it is hidden.
        QCOMPARE(Fields.at(6)->pos(), QPoint(195, 142));
    }

    void userFieldsFollowFieldChanges()
    {
        Build();
        QSignalSpy visibilityChanges(Fields.at(3), &TKorvanderFieldCtrl::VisibilityChanged);
        // Kept to show that the panel grows for a user field and returns to exactly this height
        // once both definitions are gone.
        const int before = Panel->height();
        F->DB->SetUserTextFieldInfo(1, QStringLiteral("&Label"), true);
        QCOMPARE(Visible().at(3), QStringLiteral("&Label:edit"));
        QCOMPARE(visibilityChanges.count(), 1);
        QVERIFY(Panel->height() > before);
        // A choice field comes before the text fields in the library's order.
        F->DB->SetUserChoiceFieldItem(1, 0, QStringLiteral("Mint"));
        F->DB->SetUserChoiceFieldItem(1, 1, QString());
        F->DB->SetUserChoiceFieldItem(1, 2, QStringLiteral("Worn"));
        // The count of 3 covers slots 0 to 2, including the empty one, so the library holds Worn
        // although the list stops before it.
        F->DB->SetUserChoiceFieldInfo(1, QStringLiteral("&Condition"), 3);
        // Label was at position 3 a moment ago. The new choice field takes that place, so the
        // control there turns from an edit into a list and Label moves to position 4.
        QCOMPARE(Visible().mid(3), (QStringList{QStringLiteral("&Condition:combo"), QStringLiteral("&Label:edit")}));
        // The list ends at the first empty item.
        QCOMPARE(Fields.at(3)->Items(), QStringList{QStringLiteral("Mint")});
        F->DB->SetUserChoiceFieldInfo(1, QString(), 0);
        F->DB->SetUserTextFieldInfo(1, QString(), false);
        QCOMPARE(Visible().size(), 3);
        QCOMPARE(Panel->height(), before);
    }

    // The field's change event: a change of the active control's value counts (also one the
    // program makes, as an album's values come in); the control the field hides does not.
    void changesComeFromTheActiveControlOnly()
    {
        // The last argument is the medium, numbered from 1 in the order of the list: 2 is LP, at
        // list index 1. 0 means no medium and shows as index -1.
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}}, 2);
        F->Resequence();
        Build();
        TKorvanderFieldCtrl* title = Fields.at(0);
        TKorvanderFieldCtrl* media = Fields.at(2);
        QCOMPARE(title->FieldType(), ftEdit);
        QCOMPARE(media->FieldType(), ftCombo);
        // The spies start after Build, so signals from creating the controls are not counted.
        QSignalSpy titleChanges(title, &TKorvanderFieldCtrl::Changed);
        QSignalSpy mediaChanges(media, &TKorvanderFieldCtrl::Changed);
        auto blue = F->FindAlbum(QStringLiteral("Blue"));
        F->DB->SetCurrentAlbum(blue.get());
        QCOMPARE(title->Text(), QStringLiteral("Blue"));
        QCOMPARE(media->ItemText(), QStringLiteral("LP"));
        // Exactly one signal per field: loading an album must not first clear the control and then
        // fill it with a signal for each step.
        QCOMPARE(titleChanges.count(), 1);
        QCOMPARE(mediaChanges.count(), 1);
        F->DB->SetEditing(true);
        title->TextBox()->setText(QStringLiteral("Blue 2"));
        QCOMPARE(titleChanges.count(), 2);
        media->ChoiceList()->setCurrentIndex(0);
        QCOMPARE(mediaChanges.count(), 2);
        // The controls each field hides.
        title->ChoiceList()->addItem(QStringLiteral("unused"));
        title->ChoiceList()->setCurrentIndex(0);
        media->TextBox()->setText(QStringLiteral("unused"));
        QCOMPARE(titleChanges.count(), 2);
        QCOMPARE(mediaChanges.count(), 2);
    }

    void valuesOfTheCurrentAlbum()
    {
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}}, 2);
        F->AddAlbum(QStringLiteral("Unsorted"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("Song"), 100, {}}}, 0);
        F->Resequence();
        Build();
        // With no current album the texts are empty and the list has no choice.
        QCOMPARE(Fields.at(0)->Text(), QString());
        QCOMPARE(Fields.at(2)->ItemIndex(), -1);
        auto blue = F->FindAlbum(QStringLiteral("Blue"));
        F->DB->SetCurrentAlbum(blue.get());
        QCOMPARE(Fields.at(0)->Text(), QStringLiteral("Blue"));
        QCOMPARE(Fields.at(1)->Text(), QStringLiteral("Joni Mitchell"));
        QCOMPARE(Fields.at(2)->ItemText(), QStringLiteral("LP"));
        // While browsing, a text field is read-only, and a list, which has no read-only state, is
        // disabled.
        QVERIFY(Fields.at(0)->TextBox()->isReadOnly());
        QVERIFY(!Fields.at(2)->ChoiceList()->isEnabled());
        // Editing an album without a medium offers the first medium at once.
        auto unsorted = F->FindAlbum(QStringLiteral("Unsorted"));
        F->DB->SetCurrentAlbum(unsorted.get());
        QCOMPARE(Fields.at(2)->ItemIndex(), -1);
        F->DB->SetEditing(true);
        QVERIFY(!Fields.at(0)->TextBox()->isReadOnly());
        QVERIFY(Fields.at(2)->ChoiceList()->isEnabled());
        // The album still has no medium; the list moves from -1 to the first entry because editing
        // began.
        QCOMPARE(Fields.at(2)->ItemIndex(), 0);
        // Editing has not been switched off here, yet without an album the list goes back to no
        // choice instead of offering the first entry.
        F->DB->SetCurrentAlbum(nullptr);
        QCOMPARE(Fields.at(0)->Text(), QString());
        QCOMPARE(Fields.at(2)->ItemIndex(), -1);
    }

    void longValuesShowTheirStart()
    {
        const QString longTitle = QStringLiteral("A Love Supreme (Deluxe Edition, Remastered 2015)");
        const QString longArtist = QStringLiteral("The John Coltrane Quartet and Special Guests");
        F->AddAlbum(longTitle, longArtist, {{QStringLiteral("Acknowledgement"), 462, {}}});
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}});
        F->Resequence();
        Build();
        Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(Panel.get()));
        QLineEdit* title = Fields.at(0)->TextBox();
        // Makes sure the title really is too long for the box; if it fitted, its start would show
        // wherever the cursor stood.
        QVERIFY(title->fontMetrics().horizontalAdvance(longTitle) > title->width());
        auto blue = F->FindAlbum(QStringLiteral("Blue"));
        auto supreme = F->FindAlbum(longTitle);
        // From an empty field and from a shorter value alike, the start is what shows.
        for (TKorvanderAlbum* album : {supreme.get(), blue.get(), supreme.get()}) {
            F->DB->SetCurrentAlbum(album);
            QCOMPARE(Fields.at(0)->Text(), album->GetTitle());
            // QLineEdit::setText leaves the cursor at the end, which scrolls a long text to its
            // tail. The field has to move it back to 0.
            QCOMPARE(title->cursorPosition(), 0);
            QCOMPARE(Fields.at(1)->TextBox()->cursorPosition(), 0);
        }
        QCOMPARE(Fields.at(1)->Text(), longArtist);
    }

    void fieldChangesWhileEditingKeepWhatWasTyped_data()
    {
        QTest::addColumn<bool>("existingAlbum");
        QTest::newRow("new album") << false;
        QTest::newRow("edited album") << true;
    }
    void fieldChangesWhileEditingKeepWhatWasTyped()
    {
        QFETCH(bool, existingAlbum);
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}}, 2);
        F->Resequence();
        F->DB->SetUserChoiceFieldItem(1, 0, QStringLiteral("Mint"));
        F->DB->SetUserChoiceFieldItem(1, 1, QStringLiteral("Worn"));
        F->DB->SetUserChoiceFieldInfo(1, QStringLiteral("&Condition"), 2);
        Build();
        auto blue = F->FindAlbum(QStringLiteral("Blue"));
        // Editing with no current album is how a new album is entered.
        F->DB->SetCurrentAlbum(existingAlbum ? blue.get() : nullptr);
        F->DB->SetEditing(true);
        Fields.at(0)->SetText(QStringLiteral("Typed title"));
        Fields.at(1)->SetText(QStringLiteral("Typed artist"));
        // Index 3 is DAT, in the order CD, LP, Cassette, DAT. It differs from the album's LP, so a
        // reload would be noticed.
        Fields.at(2)->SetItemIndex(3);
        Fields.at(3)->SetItemIndex(1);
        // The field dialog is modeless: a field switched on meanwhile must not wipe the entries.
        F->DB->SetUserTextFieldInfo(1, QStringLiteral("&Label"), true);
        QCOMPARE(Visible().mid(3), (QStringList{QStringLiteral("&Condition:combo"), QStringLiteral("&Label:edit")}));
        QCOMPARE(Fields.at(0)->Text(), QStringLiteral("Typed title"));
        QCOMPARE(Fields.at(1)->Text(), QStringLiteral("Typed artist"));
        QCOMPARE(Fields.at(2)->ItemText(), QStringLiteral("DAT"));
        QCOMPARE(Fields.at(3)->ItemText(), QStringLiteral("Worn"));
        // The field that has just appeared starts empty and takes over no text from a neighbour.
        QCOMPARE(Fields.at(4)->Text(), QString());
        // A choice that no longer exists gives way to the first one: never no choice while editing.
        F->DB->SetUserChoiceFieldItem(1, 1, QString());
        // Worn, at index 1, was chosen. With one item left that index is gone, so the choice falls
        // back to index 0.
        F->DB->SetUserChoiceFieldInfo(1, QStringLiteral("&Condition"), 1);
        QCOMPARE(Fields.at(3)->Items(), QStringList{QStringLiteral("Mint")});
        QCOMPARE(Fields.at(3)->ItemIndex(), 0);
        QCOMPARE(Fields.at(0)->Text(), QStringLiteral("Typed title"));
        // While browsing a change of definitions shows the stored values again.
        F->DB->SetEditing(false);
        F->DB->SetUserTextFieldInfo(2, QStringLiteral("&Notes"), true);
        // The typed title is dropped: an existing album shows its stored values again, and a new
        // one, with nothing stored, shows empty fields.
        QCOMPARE(Fields.at(0)->Text(), existingAlbum ? QStringLiteral("Blue") : QString());
        QCOMPARE(Fields.at(2)->ItemText(), existingAlbum ? QStringLiteral("LP") : QString());
    }

    void typedTextsFollowTheirFields_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("shown"); // label=value of every user field shown, in order
        const QString condition = QStringLiteral("&Condition=Worn"), genre = QStringLiteral("&Genre=Pop"),
                      label = QStringLiteral("&Label=Blue Note"), notes = QStringLiteral("&Notes=signed");
        // Switching off choice field 1 moves the rest up one place: Genre goes from position 4 to
        // 3, Label from 5 to 4 and Notes from 6 to 5. Values left in their old controls would end
        // up under the wrong label.
        QTest::newRow("choice field 1 switched off") << 0 << QStringList{genre, label, notes};
        QTest::newRow("choice field 2 switched off") << 1 << QStringList{condition, label, notes};
        QTest::newRow("text field 1 switched off") << 2 << QStringList{condition, genre, notes};
        // A new label does not make a new field: the typed text stays because text field 1 is
        // still the same field.
        QTest::newRow("text field 1 relabelled") << 3 << QStringList{condition, genre, QStringLiteral("&Publisher=Blue Note"), notes};
        // Nothing was chosen for Condition before it appeared, so it offers its first item, Mint,
        // while the others move down with their values.
        QTest::newRow("choice field 1 switched on before the others")
            << 4 << QStringList{QStringLiteral("&Condition=Mint"), genre, label, notes};
    }
    void typedTextsFollowTheirFields()
    {
        QFETCH(int, change);
        QFETCH(QStringList, shown);
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}}, 2);
        F->Resequence();
        F->DB->SetUserChoiceFieldItem(1, 0, QStringLiteral("Mint"));
        F->DB->SetUserChoiceFieldItem(1, 1, QStringLiteral("Worn"));
        // In the last row the field stays undefined until the switch below, so that it can appear
        // during editing.
        if (change != 4)
            F->DB->SetUserChoiceFieldInfo(1, QStringLiteral("&Condition"), 2);
        F->DB->SetUserChoiceFieldItem(2, 0, QStringLiteral("Jazz"));
        F->DB->SetUserChoiceFieldItem(2, 1, QStringLiteral("Rock"));
        F->DB->SetUserChoiceFieldItem(2, 2, QStringLiteral("Pop"));
        F->DB->SetUserChoiceFieldInfo(2, QStringLiteral("&Genre"), 3);
        F->DB->SetUserTextFieldInfo(1, QStringLiteral("&Label"), true);
        F->DB->SetUserTextFieldInfo(2, QStringLiteral("&Notes"), true);
        Build();
        auto blue = F->FindAlbum(QStringLiteral("Blue"));
        F->DB->SetCurrentAlbum(blue.get());
        F->DB->SetEditing(true);
        // Looks a field up by its label, because positions differ between the rows of the table.
        // It returns null for a label that is not shown, and the calls below use the result
        // directly, so they must name a shown field.
        auto field = [this](const QString& caption) -> TKorvanderFieldCtrl* {
            for (TKorvanderFieldCtrl* f : Fields)
                if (!f->isHidden() && f->LabelText() == caption)
                    return f;
            return nullptr;
        };
        // Condition does not exist yet in the last row, so the lookup would give null.
        if (change != 4)
            field(QStringLiteral("&Condition"))->SetItemIndex(1);
        field(QStringLiteral("&Genre"))->SetItemIndex(2);
        field(QStringLiteral("&Label"))->SetText(QStringLiteral("Blue Note"));
        field(QStringLiteral("&Notes"))->SetText(QStringLiteral("signed"));
        Fields.at(0)->SetText(QStringLiteral("Typed title"));

        // Each row makes one change of definition while editing is on and the typed values are not
        // yet stored.
        switch (change) {
        case 0: F->DB->SetUserChoiceFieldInfo(1, QString(), 0); break;
        case 1: F->DB->SetUserChoiceFieldInfo(2, QString(), 0); break;
        case 2: F->DB->SetUserTextFieldInfo(1, QString(), false); break;
        case 3: F->DB->SetUserTextFieldInfo(1, QStringLiteral("&Publisher"), true); break;
        case 4:
            // Items of a field not in use are not kept: they are given again with the name.
            F->DB->SetUserChoiceFieldItem(1, 0, QStringLiteral("Mint"));
            F->DB->SetUserChoiceFieldItem(1, 1, QStringLiteral("Worn"));
            F->DB->SetUserChoiceFieldInfo(1, QStringLiteral("&Condition"), 2);
            break;
        }
        QStringList now;
        // Skips title, artist and media. A list is read by its chosen item and an edit by its
        // text, since one control can serve as either after a change.
        for (TKorvanderFieldCtrl* f : Fields.mid(3))
            if (!f->isHidden())
                now.append(f->LabelText() + QLatin1Char('=') + (f->FieldType() == ftCombo ? f->ItemText() : f->Text()));
        QCOMPARE(now, shown);
        // The standard fields must come through as well: the title as typed, the medium as loaded
        // from the album.
        QCOMPARE(Fields.at(0)->Text(), QStringLiteral("Typed title"));
        QCOMPARE(Fields.at(2)->ItemText(), QStringLiteral("LP"));
    }

    void acceleratorFocusesTheField()
    {
        Build();
        Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(Panel.get()));
        // Shortcuts work in the active window, so the panel has to be active before the key is
        // sent.
        Panel->activateWindow();
        // The letter comes from the & in the label: A&rtist answers to Alt+R, and &Media to Alt+M
        // below.
        QTest::keyClick(Panel.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), Fields.at(1)->TextBox());
        // A read-only list takes no focus; while editing it does.
        F->DB->SetEditing(true);
        QTest::keyClick(Panel.get(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), Fields.at(2)->ChoiceList());
    }

    void trimTextDropsTrailingBlanksOnly()
    {
        Build();
        // The blanks at the end are a space, a tab and a space, and all three go. The leading
        // space stays.
        Fields.at(0)->SetText(QStringLiteral(" Blue \t "));
        Fields.at(0)->TrimText();
        QCOMPARE(Fields.at(0)->Text(), QStringLiteral(" Blue"));
    }

    void titleFieldDragsTheShownAlbumWhileBrowsing()
    {
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}});
        F->Resequence();
        Build();
        Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(Panel.get()));
        QStringList drags;
        // Takes the place of a real drag, which would wait in its own event loop for a drop. It
        // notes the title of the dragged record and reports a move.
        SetViewDragStarter([&](QWidget*, TKorvanderRecord* r) {
            drags.append(r->GetTitle());
            return Qt::MoveAction;
        });
        auto drag = [&]() {
            QLineEdit* edit = Fields.at(0)->TextBox();
            QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(5, 5));
            // From (5, 5) to (40, 25) is 35 + 20 = 55 pixels, well over Qt's default start
            // distance of 10. The event names the left button as held and no button as changed, as
            // a real move does.
            QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), edit->mapToGlobal(QPointF(40, 25)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &move);
            // Ends the gesture, so that the next call starts with no button held.
            QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(40, 25));
        };
        drag();
        QVERIFY(drags.isEmpty()); // nothing shown
        auto blue = F->FindAlbum(QStringLiteral("Blue"));
        F->DB->SetCurrentAlbum(blue.get());
        drag();
        QCOMPARE(drags, QStringList{QStringLiteral("Blue")});
        F->DB->SetEditing(true);
        drag();
        // Still the one drag from browsing: while editing, the same gesture must not start
        // another.
        QCOMPARE(drags.size(), 1);
    }
};

QTEST_MAIN(TKorvanderFieldCtrlTest)
#include "korvanderfieldctrl_test.moc"
