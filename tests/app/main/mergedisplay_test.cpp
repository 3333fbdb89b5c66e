// SPDX-License-Identifier: GPL-3.0-or-later
#include "association.h"
#include "korvanderalbum.h"
#include "korvanderdb.h"
#include "formparts.h"
#include "korvanderform.h"
#include "documentcommands.h"
#include "startuploader.h"
#include "scriptedresponder.h"
#include "songsgrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace FormParts;

// A merge replaces every record of the open database; the window showing one of them
// must come through it and go on working.
class TMergeDisplayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mergeWithAnAlbumOnDisplay()
    {
        TAssociation::SetUpdateMimeCache(false);
        QTemporaryDir dir;
        qputenv("KORVANDER_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        const QString demo = dir.filePath(QStringLiteral("demo.mus"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"),
                            demo));
        TKorvanderForm form(demo);
        form.ExecModal = [](QDialog*) { return int(QDialog::Accepted); };
        Startup(&form)->Idle();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TKorvanderDB* db = DB(&form);
        QTRY_VERIFY(db->CurrentAlbum() != nullptr);
        // Kept as a number and not as a list of records, because the merge replaces the records.
        const int albums = int(db->GetAllAlbums().Count());
        QVERIFY(SongsGrid(&form)->SongCount() > 0);

        TScriptedResponder answers;
        // The file merged is the one already open, so each of its albums arrives a second time.
        // The doubled count below shows that equal albums are not folded into one.
        answers.FileAnswers = {demo};
        Documents(&form)->FileMerge();
        QVERIFY(answers.Messages.isEmpty());
        QCOMPARE(int(db->GetAllAlbums().Count()), 2 * albums);
        // The album on display was among the replaced records, so the database must point at none
        // rather than at one that is gone.
        QCOMPARE(db->CurrentAlbum(), nullptr);
        QCOMPARE(db->Editing(), false);

        // The new records are there to show and edit.
        TOwnerList<TKorvanderAlbum> all = db->GetAllAlbums();
        TKorvanderAlbum* first = all.First();
        db->SetCurrentAlbum(first);
        QVERIFY(SongsGrid(&form)->SongCount() > 0);
        // The grid counts songs from 1, so its first title belongs to the first song of the
        // album's list.
        QCOMPARE(SongsGrid(&form)->SongTitle(1), first->GetSongs().First()->GetTitle());
        // The list is declared after the form and so is destroyed before it; the window lets go of
        // the album while the list still exists.
        db->SetCurrentAlbum(nullptr);
    }
};

QTEST_MAIN(TMergeDisplayTest)
#include "mergedisplay_test.moc"
