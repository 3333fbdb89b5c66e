// SPDX-License-Identifier: GPL-3.0-or-later
// After a failed album check the cell the message names is current, and the keys the user
// types next go into exactly that cell, with the message shown as a real modal box.
#include "editorform.h"

#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Shows each message as the program does, a real modal box, and presses its OK button once
// the box has the focus, so the focus moves to the box and back as it does for the user.
class TModalResponder : public TDialogResponder {
public:
    TModalResponder() { TDialogs::SetResponder(this); }
    ~TModalResponder() override { TDialogs::SetResponder(nullptr); }

    QStringList Texts;

    TMsgResult Message(const TMessageRequest& request) override
    {
        Texts.append(request.Text);
        QPointer<QWidget> window = QApplication::activeWindow();
        std::unique_ptr<QMessageBox> box = TDialogs::MakeMessageBox(window, request);
        QPointer<QMessageBox> shown(box.get());
        auto* timer = new QTimer(box.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, box.get(), [shown]() {
            if (shown && shown->isActiveWindow() && QApplication::focusWidget() && shown->isAncestorOf(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        timer->start();
        box->exec();
        box.reset();
        // The window manager activates the window again once the box is gone, after the
        // program went on; offscreen nobody does, so do it the same way.
        if (window)
            QTimer::singleShot(0, window, [window]() { window->activateWindow(); });
        return TMsgResult::Ok;
    }
    QString FileName(const TFileRequest&) override { return {}; }
    bool Print(QPrinter&, int*) override { return false; }
    bool PrinterSetup(QPrinter&) override { return false; }
    bool Font(QFont&, const QString&) override { return false; }
};
} // namespace

class TEditFocusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;
    std::unique_ptr<TEditorForm> Form;
    std::unique_ptr<TModalResponder> Answers;

    // Keys arrive at the active window and the application hands them to whatever has the
    // focus, as the keyboard's do.
    static void Type(const QString& text)
    {
        for (QChar c : text)
            Press(Qt::Key(c.toUpper().unicode()), c.toLatin1());
    }
    static void Press(Qt::Key key, char text = 0, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* active = QApplication::activeWindow();
        QVERIFY2(active && active->windowHandle(), "no window is active");
        if (text)
            QTest::keyClick(active->windowHandle(), text, modifiers);
        else
            QTest::keyClick(active->windowHandle(), key, modifiers);
    }
    // Clicks a cell of the songs grid as the user does.
    void ClickCell(int col, int row)
    {
        TSongsGrid* g = Form->Grid;
        const QRect r = g->visualRect(g->Model()->index(row - g->FixedRows(), col - g->FixedCols()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void init()
    {
        F = std::make_unique<TViewFixture>();
        Answers = std::make_unique<TModalResponder>();
        Form = std::make_unique<TEditorForm>(F->DB.get());
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    void cleanup()
    {
        Form.reset();
        Answers.reset();
        F.reset();
    }

    void nextKeysEditTheCellTheMessageNames_data()
    {
        QTest::addColumn<int>("badRow");   // the song whose time is typed wrong
        QTest::addColumn<int>("keyAfter"); // the key that leaves the bad cell before Save
        QTest::newRow("Tab on from row 3") << 3 << int(Qt::Key_Tab);
        QTest::newRow("Return in row 2") << 2 << int(Qt::Key_Return);
        QTest::newRow("Down from row 1") << 1 << int(Qt::Key_Down);
    }
    void nextKeysEditTheCellTheMessageNames()
    {
        QFETCH(int, badRow);
        QFETCH(int, keyAfter);
        Form->Editor->NewAlbum();
        Form->Fields.at(0)->SetText(QStringLiteral("Tapes"));
        Form->Fields.at(1)->SetText(QStringLiteral("Various"));
        TSongsGrid* g = Form->Grid;
        for (int n = 1; n <= 4; ++n) {
            g->SetSongTitle(n, QStringLiteral("Song %1").arg(n));
            g->SetSongTime(n, 60 * n);
        }
        ClickCell(TSongsGrid::ColTime, g->SongRow(badRow));
        QTRY_VERIFY(g->IsEditorOpen());
        Press(Qt::Key_A, 0, Qt::ControlModifier);
        Type(QStringLiteral("9x9"));
        Press(Qt::Key(keyAfter));
        QTRY_COMPARE(g->Cells(TSongsGrid::ColTime, g->SongRow(badRow)), QStringLiteral("9x9"));

        QVERIFY(!Form->Editor->SaveChangesClick());
        QCOMPARE(Answers->Texts,
                 QStringList{QStringLiteral("Please enter a valid time for the song, in the format MM:SS.")});
        QCOMPARE(g->Col(), int(TSongsGrid::ColTime));
        QCOMPARE(g->Row(), g->SongRow(badRow));
        QTRY_COMPARE(QApplication::activeWindow(), Form.get());
        QTRY_VERIFY(QApplication::focusWidget() == g || g->isAncestorOf(QApplication::focusWidget()));

        // The next text replaces exactly the bad time; every other cell keeps its text.
        Type(QStringLiteral("7:15"));
        Press(Qt::Key_Return);
        QTRY_COMPARE(g->Cells(TSongsGrid::ColTime, g->SongRow(badRow)), QStringLiteral("7:15"));
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(g->SongTitle(n), QStringLiteral("Song %1").arg(n));
            if (n != badRow)
                QCOMPARE(g->SongTime(n), 60 * n);
        }
        QCOMPARE(g->SongTitle(5), QString());
        QCOMPARE(g->Cells(TSongsGrid::ColTime, g->SongRow(5)), QString());
        QVERIFY(Form->Editor->SaveChangesClick());
        QCOMPARE(Answers->Texts.size(), 1);
    }
};

QTEST_MAIN(TEditFocusTest)
#include "editfocus_test.moc"
