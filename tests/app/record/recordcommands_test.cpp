// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a side from the insert: Save Side as Audio File (which side, the questions before
// it, the file written, a cancelled or failed write leaving nothing) and Record Side opening
// the recording window.
#include "recordcommands.h"

#include "recordfixtures.h"
#include "recordsidewindow.h"
#include "scriptedresponder.h"
#include "sidecheck.h"
#include "testoutputs.h"

#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace TestRecord;

Q_DECLARE_METATYPE(TMsgResult)

namespace {

// Knows nothing and holds the measuring at its first question until told to go on.
class TGateCache : public TLoudnessCache {
public:
    QSemaphore Asked;
    QSemaphore Go;
    std::optional<TLoudness> Find(const TAudioSource&) override
    {
        Asked.release();
        Go.acquire();
        return std::nullopt;
    }
    void Store(const TAudioSource&, const TLoudness&) override { }
};

// The frames a side of the fixture's tape plays: its songs and a second between them.
qint64 SideFrames(const QStringList& titles)
{
    qint64 seconds = qint64(titles.size() - 1) * ExtraSeconds;
    for (const TSongFile& s : Songs)
        if (titles.contains(QString::fromLatin1(s.Title)))
            seconds += s.Seconds;
    return seconds * TestSide::Rate;
}

} // namespace

class TRecordCommandsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TTestTape> FTape;
    std::unique_ptr<QWidget> FWindow;
    std::unique_ptr<TRecordCommands> FCommands;

    QString Target(const QString& name) const { return FDir->filePath(QStringLiteral("out/") + name); }
    QProgressDialog* Progress() const
    {
        return FWindow->findChild<QProgressDialog*>(QStringLiteral("SaveSideProgress"));
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("out")));
        FTape = std::make_unique<TTestTape>(FDir->path());
        QVERIFY(FTape->WriteSongs());
        FWindow = std::make_unique<QWidget>();
        FCommands = std::make_unique<TRecordCommands>(FWindow.get(), &FTape->Arrangement());
        FCommands->SetSources(TSidePlanBuilder(FTape->Sources(), nullptr));
    }
    void cleanup()
    {
        FCommands.reset();
        FWindow.reset();
        FTape.reset();
        FDir.reset();
    }

    // The side asked for, or the one picked when the menu leaves it open, is written whole
    // to the file chosen, under a name proposed after the side.
    void savesTheSideAskedFor_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("bothSides");
        QTest::addColumn<QList<TMsgResult>>("answers");
        QTest::addColumn<int>("written");
        QTest::newRow("side 1") << 1 << true << QList<TMsgResult> {} << 1;
        QTest::newRow("side 2") << 2 << true << QList<TMsgResult> {} << 2;
        QTest::newRow("picked: side 1") << 0 << true << QList<TMsgResult> { TMsgResult::Yes } << 1;
        QTest::newRow("picked: side 2") << 0 << true << QList<TMsgResult> { TMsgResult::No } << 2;
        QTest::newRow("the only side with songs") << 0 << false << QList<TMsgResult> {} << 1;
    }
    void savesTheSideAskedFor()
    {
        QFETCH(int, side);
        QFETCH(bool, bothSides);
        QFETCH(QList<TMsgResult>, answers);
        QFETCH(int, written);
        if (!bothSides)
            FTape->Arrangement().SetTapeLength(60);
        TScriptedResponder responder;
        responder.MessageAnswers = answers;
        const QString target = Target(QStringLiteral("side.flac"));
        responder.FileAnswers = { target };
        FCommands->SaveSideAsAudioFile(side);
        QCOMPARE(responder.Messages.size(), answers.size());
        if (!answers.isEmpty()) {
            QCOMPARE(responder.Messages.first().Buttons, TMsgButtons::YesNoCancel);
            QCOMPARE(responder.Messages.first().ButtonTexts,
                (QStringList { QStringLiteral("Side &1"), QStringLiteral("Side &2") }));
        }
        QCOMPARE(responder.FileRequests.size(), 1);
        const TFileRequest& asked = responder.FileRequests.first();
        QCOMPARE(asked.Mode, TFileRequest::Save);
        QCOMPARE(asked.Title, QStringLiteral("Save Side %1 as Audio File").arg(written));
        QCOMPARE(asked.ProposedName, QStringLiteral("Tape - side %1.flac").arg(written));
        QVERIFY(asked.Filter.contains(QStringLiteral("*.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(!FCommands->IsSaving(), 20000);
        QVERIFY2(responder.Messages.size() == answers.size(), qPrintable(responder.Texts().join(u'\n')));
        const QStringList titles = written == 1 && bothSides
            ? QStringList { QStringLiteral("Whisper"), QStringLiteral("Shout") }
            : written == 1 ? QStringList { QStringLiteral("Whisper"), QStringLiteral("Shout"),
                  QStringLiteral("Murmur"), QStringLiteral("Roar") }
                           : QStringList { QStringLiteral("Murmur"), QStringLiteral("Roar") };
        QCOMPARE(FileFrames(target), SideFrames(titles));
        QCOMPARE(Entries(QDir(Target(QString()))), QStringList { QStringLiteral("side.flac") });
    }

    // Cancel while the side is measured or written leaves nothing new at the name chosen
    // (a file already there stays as it was) and no temporary file beside it.
    void cancelledSaveLeavesNothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("a new file") << false;
        QTest::newRow("a file already there") << true;
    }
    void cancelledSaveLeavesNothing()
    {
        QFETCH(bool, existing);
        TGateCache gate;
        FCommands->SetSources(TSidePlanBuilder(FTape->Sources(), &gate));
        const QString target = Target(QStringLiteral("side.wav"));
        const QByteArray before("not a side");
        if (existing) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
        }
        TScriptedResponder responder;
        responder.FileAnswers = { target };
        FCommands->SaveSideAsAudioFile(1);
        QVERIFY(gate.Asked.tryAcquire(1, 10000));
        QVERIFY(FCommands->IsSaving());
        QProgressDialog* progress = Progress();
        QVERIFY(progress);
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        cancel->click();
        gate.Go.release(4);
        QTRY_VERIFY_WITH_TIMEOUT(!FCommands->IsSaving(), 20000);
        QTRY_VERIFY(!Progress());
        // Cancelled is not an error.
        QVERIFY(responder.Messages.isEmpty());
        if (existing) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            QCOMPARE(Entries(QDir(Target(QString()))), QStringList { QStringLiteral("side.wav") });
        } else {
            QVERIFY(Entries(QDir(Target(QString()))).isEmpty());
        }
    }

    // A song that cannot be decoded ends the save with its name and leaves nothing; a name
    // that is no WAV or FLAC file is refused before anything is done.
    void failedSaveIsToldAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("told");
        QTest::newRow("a damaged song")
            << QStringLiteral("side.flac") << QStringLiteral("\"Shout\" by The Dynamics");
        QTest::newRow("another suffix")
            << QStringLiteral("side.mp3") << QStringLiteral("a side is written as a .wav or a .flac file");
    }
    void failedSaveIsToldAndLeavesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, told);
        QFile damaged(FTape->FileOf(QStringLiteral("Shout")));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(5000, 'x'));
        damaged.close();
        TScriptedResponder responder;
        responder.FileAnswers = { Target(name) };
        FCommands->SaveSideAsAudioFile(1);
        QTRY_VERIFY_WITH_TIMEOUT(!FCommands->IsSaving(), 20000);
        QTRY_COMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.first().Kind, TMsgKind::Error);
        QVERIFY2(responder.Messages.first().Text.contains(told), qPrintable(responder.Messages.first().Text));
        QVERIFY(Entries(QDir(Target(QString()))).isEmpty());
    }

    // Songs without sound are named first: Cancel asks for no file at all, Write Silence
    // writes the side with silence of their length.
    void songsWithoutSoundAreAskedAbout_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("cancel") << false;
        QTest::newRow("write silence") << true;
    }
    void songsWithoutSoundAreAskedAbout()
    {
        QFETCH(bool, goOn);
        QVERIFY(QFile::remove(FTape->FileOf(QStringLiteral("Murmur"))));
        TScriptedResponder responder;
        responder.MessageAnswers = { goOn ? TMsgResult::Ok : TMsgResult::Cancel };
        const QString target = Target(QStringLiteral("side.wav"));
        responder.FileAnswers = { target };
        FCommands->SaveSideAsAudioFile(2);
        QCOMPARE(responder.Messages.size(), 1);
        QVERIFY(
            responder.Messages.first().Text.startsWith(TSideCheck::MissingText(FCommands->PlanOf(2), { 0 })));
        QCOMPARE(responder.Messages.first().ButtonTexts.value(0), QStringLiteral("Write Silence"));
        if (!goOn) {
            QVERIFY(responder.FileRequests.isEmpty());
            QVERIFY(!FCommands->IsSaving());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!FCommands->IsSaving(), 20000);
        QCOMPARE(FileFrames(target), SideFrames({ QStringLiteral("Murmur"), QStringLiteral("Roar") }));
        QCOMPARE(responder.Messages.size(), 1);
    }

    // Record Side opens the recording window over the insert on that side, following the
    // insert's changes; a window busy with a side keeps it.
    void recordSideOpensTheWindow()
    {
        auto outputs = std::make_unique<TTestOutputs>();
        TTestOutputs* sink = outputs.get();
        FCommands->SetOutputs(std::move(outputs));
        FCommands->RecordSide(2);
        auto* window = FWindow->findChild<TRecordSideWindow*>(QStringLiteral("RecordSideWindow"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Record Side 2"));
        auto* songs = window->findChild<QListWidget*>(QStringLiteral("SongList"));
        QCOMPARE(songs->count(), 2);
        FTape->Arrangement().SetTapeLength(60);
        QCOMPARE(songs->count(), 0);
        FCommands->RecordSide(1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Record Side 1"));
        QCOMPARE(songs->count(), 4);

        window->findChild<TSidePlayer*>(QStringLiteral("SidePlayer"))->SetTiming(60000, 5);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("StartButton")), Qt::LeftButton);
        QTRY_VERIFY(window->IsBusy());
        FCommands->RecordSide(2);
        QCOMPARE(FWindow->findChildren<TRecordSideWindow*>().size(), 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Record Side 1"));
        FTape->Arrangement().SetTapeLength(16);
        QCOMPARE(songs->count(), 4);
        QCOMPARE(sink->State->Starts, 0);
    }
};

QTEST_MAIN(TRecordCommandsTest)
#include "recordcommands_test.moc"
