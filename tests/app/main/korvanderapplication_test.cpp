// SPDX-License-Identifier: GPL-3.0-or-later
#include "exceptions.h"
#include "guardedcommand.h"
#include "korvanderapplication.h"
#include "scriptedresponder.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {
// Runs whatever Throw holds when a User event arrives, so a test can let an exception escape from
// an event handler in the middle of Qt's delivery.
class TThrowing : public QObject {
public:
    std::function<void()> Throw;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            Throw();
        // A User event gets here only when Throw returned normally. Events of other types come
        // straight here without touching Throw.
        return QObject::event(e);
    }
};
} // namespace

class TKorvanderApplicationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapedExceptionsBecomeErrorBoxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("program exception") << 0 << QStringLiteral("Unable to add album");
        QTest::newRow("range error") << 1 << QStringLiteral("Tabbed notebook has more pages than expected");
        QTest::newRow("standard exception") << 2 << QStringLiteral("bad thing");
    }
    void escapedExceptionsBecomeErrorBoxes()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        TScriptedResponder responder;
        TThrowing target;
        target.Throw = [kind, text] {
            if (kind == 0)
                throw Exception(text);
            if (kind == 1)
                throw ERangeError(text);
            // Kind 2 falls through to here. The text leaves as UTF-8 bytes in what() and has to
            // come back as the same QString.
            throw std::runtime_error(text.toStdString());
        };
        QEvent event(QEvent::User);
        // sendEvent delivers before it returns, so the message can be checked at once, without an
        // event loop.
        QCoreApplication::sendEvent(&target, &event);
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages.constFirst().Buttons, TMsgButtons::Ok);
        QCOMPARE(responder.Messages.constFirst().Text, text);

        // The program goes on: the next event is handled normally.
        target.Throw = [] {};
        QCoreApplication::sendEvent(&target, &event);
        QCOMPARE(responder.Messages.size(), 1);
    }

    // A button's command is connected guarded: its exception is shown before it reaches
    // Qt's signal machinery, so neither the application's last net nor the test sees it.
    void buttonCommandThatThrows()
    {
        TScriptedResponder responder;
        QPushButton button;
        int runs = 0;
        ConnectCommand(&button, &QPushButton::clicked, &button, [&runs] {
            ++runs;
            throw Exception(QStringLiteral("Unable to add artist"));
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(responder.Texts(), QStringList{QStringLiteral("Unable to add artist")});
        // click() emits the signal with no mouse event. Together with the mouse click before it
        // that makes two runs and two messages.
        QVERIFY_THROWS_NO_EXCEPTION(button.click());
        QCOMPARE(runs, 2);
        QCOMPARE(responder.Texts().size(), 2);
    }
};

int main(int argc, char** argv)
{
    // Written out instead of QTEST_MAIN, which would create a plain QApplication: the exceptions
    // have to pass through this application class.
    TKorvanderApplication app(argc, argv);
    TKorvanderApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "korvanderapplication_test.moc"
