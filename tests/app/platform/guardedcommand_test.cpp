// SPDX-License-Identifier: GPL-3.0-or-later
#include "exceptions.h"
#include "guardedcommand.h"
#include "scriptedresponder.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <stdexcept>

namespace {
// A window's commands as the program has them: member functions, with and without the
// signal's argument.
class TCommands : public QObject {
public:
    // What a command does after noting its call. It does nothing by default; a test assigns a
    // thrower to make the command fail.
    std::function<void()> Throw = [] {};
    int Runs = 0;
    QList<bool> Checked;

    // Counts before it may throw, so a failed run is counted as well.
    void Run()
    {
        ++Runs;
        Throw();
    }
    void Toggle(bool checked)
    {
        Checked.append(checked);
        Throw();
    }
};

// Kinds 0 to 2 throw exceptions that carry the text, and any other value throws a plain int, which
// has no message to show. Both arguments are captured by value because the returned function
// outlives this call.
std::function<void()> Thrower(int kind, const QString& text)
{
    return [kind, text] {
        switch (kind) {
        case 0: throw Exception(text);
        case 1: throw ERangeError(text);
        case 2: throw std::runtime_error(text.toStdString());
        default: throw 42;
        }
    };
}
} // namespace

// The test runs under a plain QApplication: nothing else catches, so an exception that got
// past a guarded command would reach the test through the signal's emission.
class TGuardedCommandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three sources times four kinds give twelve rows. Text and shown differ only for the thrown
    // int, where a general message has to stand in.
    void commandExceptionsStopBeforeQt_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString unable = QStringLiteral("Unable to add album");
        for (int source = 0; source < 3; ++source) {
            const char* name = source == 0 ? "menu item" : source == 1 ? "tool button" : "clicked button";
            QTest::addRow("%s, program exception", name) << source << 0 << unable << unable;
            QTest::addRow("%s, range error", name)
                << source << 1 << QStringLiteral("Song number out of range") << QStringLiteral("Song number out of range");
            QTest::addRow("%s, standard exception", name)
                << source << 2 << QStringLiteral("bad thing") << QStringLiteral("bad thing");
            QTest::addRow("%s, anything else", name) << source << 3 << QString() << QStringLiteral("Unknown error.");
        }
    }
    void commandExceptionsStopBeforeQt()
    {
        QFETCH(int, source);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Must exist before a command fails: the error message goes to it, where a real message
        // box would wait for a user.
        TScriptedResponder responder;
        TCommands commands;
        commands.Throw = Thrower(kind, text);
        QAction action;
        QToolButton tool;
        QPushButton push;
        // All three senders lead to the same Run(), but each row fires only one of them, so a
        // count of 1 belongs to the source under test.
        ConnectCommand(&action, &QAction::triggered, &commands, &TCommands::Run);
        ConnectCommand(&tool, &QToolButton::clicked, &commands, &TCommands::Run);
        ConnectCommand(&push, &QPushButton::clicked, &commands, &TCommands::Run);
        // Only this button is clicked with simulated mouse events, so it is shown and exposed
        // first; trigger() and click() work on hidden objects.
        push.show();
        QVERIFY(QTest::qWaitForWindowExposed(&push));
        const auto fire = [&] {
            if (source == 0)
                action.trigger();
            else if (source == 1)
                tool.click();
            else
                QTest::mouseClick(&push, Qt::LeftButton);
        };

        QVERIFY_THROWS_NO_EXCEPTION(fire());
        QCOMPARE(commands.Runs, 1);
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages.constFirst().Buttons, TMsgButtons::Ok);
        QCOMPARE(responder.Messages.constFirst().Text, shown);

        // The command stays connected and works again once it no longer fails.
        commands.Throw = [] {};
        QVERIFY_THROWS_NO_EXCEPTION(fire());
        QCOMPARE(commands.Runs, 2);
        // Still one message, since a run that succeeds reports nothing.
        QCOMPARE(responder.Messages.size(), 1);
    }

    void commandsTakeWhatTheyAccept()
    {
        TScriptedResponder responder;
        TCommands commands;
        QAction action;
        action.setCheckable(true);
        int lambdaRuns = 0;
        // One signal feeds three commands: one takes the checked state, the other two ignore it.
        // Qt calls them in the order they were connected.
        ConnectCommand(&action, &QAction::triggered, &commands, &TCommands::Toggle);
        ConnectCommand(&action, &QAction::triggered, &commands, &TCommands::Run);
        ConnectCommand(&action, &QAction::triggered, &commands, [&lambdaRuns] {
            ++lambdaRuns;
            throw Exception(QStringLiteral("Unable to read the CD"));
        });
        action.trigger();
        action.trigger();
        // The action starts unchecked, so the first trigger passes true and the second false.
        QCOMPARE(commands.Checked, (QList<bool>{true, false}));
        QCOMPARE(commands.Runs, 2);
        QCOMPARE(lambdaRuns, 2);
        QCOMPARE(responder.Texts(),
            (QStringList{QStringLiteral("Unable to read the CD"), QStringLiteral("Unable to read the CD")}));

        // A command taking the signal's argument fails just as safely.
        commands.Throw = Thrower(0, QStringLiteral("Unable to save"));
        QVERIFY_THROWS_NO_EXCEPTION(action.trigger());
        QCOMPARE(commands.Checked.size(), 3);
        // Toggle and Run both throw this text on the one trigger, so finding it twice shows that
        // the first failure does not keep the second command from running.
        QCOMPARE(responder.Texts().count(QStringLiteral("Unable to save")), 2);
    }

    void commandGoesWithItsReceiver()
    {
        QAction action;
        // Kept on the heap so that the receiver can be destroyed while the action, the sender,
        // lives on.
        auto commands = std::make_unique<TCommands>();
        const QMetaObject::Connection connection
            = ConnectCommand(&action, &QAction::triggered, commands.get(), &TCommands::Run);
        QVERIFY(connection);
        action.trigger();
        QCOMPARE(commands->Runs, 1);
        commands.reset();
        // Qt drops a connection when its receiver is destroyed, and the handle then tests as
        // false. This holds only if the command was connected with the receiver as its context.
        QVERIFY(!connection);
        // Under AddressSanitizer a command left connected would use the freed receiver here.
        action.trigger();
    }
};

QTEST_MAIN(TGuardedCommandTest)
#include "guardedcommand_test.moc"
