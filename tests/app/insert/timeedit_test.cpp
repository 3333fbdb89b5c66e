// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeedit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Under the test's C locale the separator is ":".
class TTimeEditTest : public QObject {
    Q_OBJECT
private:
    // A top-level window with the edit under test and a plain line edit after it, which gives Tab,
    // Enter and setFocus somewhere to go. Both controls are children of Window, which deletes
    // them, so the raw pointers are valid as long as the form.
    struct TForm {
        QWidget Window;
        TTimeEdit* Edit;
        QLineEdit* Next;
        TForm()
        {
            auto* layout = new QVBoxLayout(&Window);
            Edit = new TTimeEdit(&Window);
            Next = new QLineEdit(&Window);
            layout->addWidget(Edit);
            layout->addWidget(Next);
        }
        // Returns false when the window does not become active in time or the edit does not get
        // the focus. A widget has the focus only in the active window, so callers wrap this in
        // QVERIFY before they send keys or move the focus.
        bool Show()
        {
            Window.show();
            Window.activateWindow();
            if (!QTest::qWaitForWindowActive(&Window))
                return false;
            Edit->setFocus(Qt::OtherFocusReason);
            return Edit->hasFocus();
        }
    };

private Q_SLOTS:
    // The limit is that of a signed 16-bit count of seconds: 546:07 is 546 * 60 + 7 = 32767 and is
    // read, while 546:08 would be 32768 and gives -1. The same -1 stands for empty and unreadable
    // text.
    void timeReadsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("time");
        QTest::newRow("tape") << QStringLiteral("90:00") << 5400;
        QTest::newRow("blanks around") << QStringLiteral(" 1:35 ") << 95;
        QTest::newRow("largest") << QStringLiteral("546:07") << 32767;
        QTest::newRow("beyond 16 bits") << QStringLiteral("546:08") << -1;
        QTest::newRow("letters") << QStringLiteral("abc") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    // setText does not pass through the key handling, so even "abc", which could not be typed,
    // reaches Time(). No window has to be shown for this.
    void timeReadsTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, time);
        TTimeEdit edit;
        edit.setText(text);
        QCOMPARE(int(edit.Time()), time);
    }

    void setTimeWritesTheText_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("tape") << 5400 << QStringLiteral("90:00");
        QTest::newRow("zero") << 0 << QStringLiteral("0:00");
        QTest::newRow("largest") << 32767 << QStringLiteral("546:07");
    }
    // Checks the written text and then reads it back through Time(), so both directions must
    // agree, at 0 and at the top of the 16-bit range too.
    void setTimeWritesTheText()
    {
        QFETCH(int, time);
        QFETCH(QString, text);
        TTimeEdit edit;
        edit.SetTime(qint16(time));
        QCOMPARE(edit.text(), text);
        QCOMPARE(int(edit.Time()), time);
    }

    // The filter works character by character and does not judge the whole text: "a1b:3 5x" loses
    // a, b, the blank and x and leaves "1:35". The period passes although the separator here is a
    // colon.
    void typingLetsTimeCharactersThrough_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("a time") << QStringLiteral("1:35") << QStringLiteral("1:35");
        QTest::newRow("letters and blanks dropped") << QStringLiteral("a1b:3 5x") << QStringLiteral("1:35");
        QTest::newRow("period passes") << QStringLiteral("9.59") << QStringLiteral("9.59");
        QTest::newRow("signs and commas dropped") << QStringLiteral("-+,/;") << QString();
    }
    void typingLetsTimeCharactersThrough()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        TForm form;
        QVERIFY(form.Show());
        QTest::keyClicks(form.Edit, typed);
        QCOMPARE(form.Edit->text(), text);
    }

    // A filter on key presses must still hand on the keys that edit. "1359" less its last digit is
    // "135", two steps left put the cursor after the 1, and the colon typed there makes "1:35".
    // After Select All the typed 2 replaces the whole text.
    void editingKeysKeepWorking()
    {
        TForm form;
        QVERIFY(form.Show());
        QTest::keyClicks(form.Edit, QStringLiteral("1359"));
        QTest::keyClick(form.Edit, Qt::Key_Backspace);
        QCOMPARE(form.Edit->text(), QStringLiteral("135"));
        QTest::keyClick(form.Edit, Qt::Key_Left);
        QTest::keyClick(form.Edit, Qt::Key_Left);
        QTest::keyClicks(form.Edit, QStringLiteral(":"));
        QCOMPARE(form.Edit->text(), QStringLiteral("1:35"));
        QTest::keyClick(form.Edit, Qt::Key_Home);
        QTest::keyClick(form.Edit, Qt::Key_Delete);
        QCOMPARE(form.Edit->text(), QStringLiteral(":35"));
        QTest::keyClick(form.Edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.Edit, QStringLiteral("2"));
        QCOMPARE(form.Edit->text(), QStringLiteral("2"));
    }

    // "1:5" has one digit of seconds and is bad text, yet Enter still moves on: the text stays as
    // typed, InvalidText comes once and Exited once.
    void enterMovesToTheNextControl()
    {
        TForm form;
        QVERIFY(form.Show());
        int invalid = 0;
        connect(form.Edit, &TTimeEdit::InvalidText, form.Edit, [&invalid](TTimeEdit*) { ++invalid; });
        QSignalSpy exited(form.Edit, &TTimeEdit::Exited);
        QTest::keyClicks(form.Edit, QStringLiteral("1:5"));
        QTest::keyClick(form.Edit, Qt::Key_Return);
        QVERIFY(form.Next->hasFocus());
        QCOMPARE(form.Edit->text(), QStringLiteral("1:5"));
        QCOMPARE(invalid, 1);
        QCOMPARE(exited.count(), 1);

        // Going back to the field allows a second leave. The keypad sends Key_Enter, a different
        // key code from the Key_Return of the main keyboard, so each needs its own check.
        form.Edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form.Edit, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(form.Next->hasFocus());
        QCOMPARE(exited.count(), 2);
    }

    void leavingReportsOnlyBadText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reported");
        QTest::newRow("valid") << QStringLiteral("45:00") << false;
        QTest::newRow("one seconds digit") << QStringLiteral("1:5") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("beyond 16 bits") << QStringLiteral("600:00") << true;
    }
    void leavingReportsOnlyBadText()
    {
        QFETCH(QString, text);
        QFETCH(bool, reported);
        TForm form;
        QVERIFY(form.Show());
        QList<TTimeEdit*> senders;
        QStringList order;
        // Both handlers append to the same list, which is what makes the order of the two signals
        // visible; two separate counters could not show it. The sender is kept to check that the
        // signal carries the edit itself.
        connect(form.Edit, &TTimeEdit::InvalidText, form.Edit, [&](TTimeEdit* sender) {
            senders.append(sender);
            order.append(QStringLiteral("invalid"));
        });
        connect(form.Edit, &TTimeEdit::Exited, form.Edit, [&order] { order.append(QStringLiteral("exited")); });
        form.Edit->setText(text);
        // The focus is moved directly with the reason Tab, so leaving is tested apart from the key
        // handling.
        form.Next->setFocus(Qt::TabFocusReason);
        QCOMPARE(senders, reported ? QList<TTimeEdit*>{form.Edit} : QList<TTimeEdit*>{});
        // The bad text is told first, so that whoever follows Exited sees it already handled.
        const QStringList expected = reported ? QStringList{QStringLiteral("invalid"), QStringLiteral("exited")}
                                              : QStringList{QStringLiteral("exited")};
        QCOMPARE(order, expected);
    }

    // Another window taking the focus (such as the box that reports bad text) is not
    // leaving the field.
    void windowSwitchIsNotLeaving()
    {
        TForm form;
        QVERIFY(form.Show());
        int invalid = 0;
        connect(form.Edit, &TTimeEdit::InvalidText, form.Edit, [&invalid](TTimeEdit*) { ++invalid; });
        QSignalSpy exited(form.Edit, &TTimeEdit::Exited);
        form.Edit->setText(QStringLiteral("bad"));
        // The events are made by hand and sent straight to the edit, so no second window is needed
        // and the reason is the one thing that differs from a real leave. The text is bad on
        // purpose: a handler that ignored the reason would raise InvalidText here.
        for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(form.Edit, &out);
        }
        QCOMPARE(invalid, 0);
        QCOMPARE(exited.count(), 0);
    }

    // Nothing is connected to InvalidText. The bad text must still stay in the field, and Exited
    // must still be emitted once.
    void leavingWithoutHandlerIsHarmless()
    {
        TForm form;
        QVERIFY(form.Show());
        form.Edit->setText(QStringLiteral("x"));
        QSignalSpy exited(form.Edit, &TTimeEdit::Exited);
        form.Next->setFocus(Qt::TabFocusReason);
        QCOMPARE(exited.count(), 1);
        QCOMPARE(form.Edit->text(), QStringLiteral("x"));
    }
};

// Makes a main() with the application object that widgets need and runs the private slots as
// tests. The .moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TTimeEditTest)
#include "timeedit_test.moc"
