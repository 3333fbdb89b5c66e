// SPDX-License-Identifier: GPL-3.0-or-later
// A song list of the insert on its own: its menu, the drags it takes and the drops it tells
// about, and its entries going with the arrangement they belong to.
#include "cassettelist.h"

#include "korvanderdb.h"
#include "missingsong.h"
#include "scriptedresponder.h"
#include "songarrangement.h"
#include "testdatabase.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A drag over the list and, when it is taken, its drop; true when the drop was accepted.
bool DragOnto(TCassetteList& list, const QMimeData* mime, const QPoint& pos)
{
    QWidget* target = list.viewport();
    QDragEnterEvent enter(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    if (enter.isAccepted() != move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() && move.isAccepted();
}
} // namespace

class TCassetteListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FConfig;

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
    }

    void settableFontAddsAndRemovesTheFontItem()
    {
        TCassetteList list;
        const qsizetype commands = list.PopupMenu()->actions().size();
        QVERIFY(!list.FontAction());
        list.SetSetableFont(true);
        list.SetSetableFont(true);
        QCOMPARE(list.PopupMenu()->actions().size(), commands + 1);
        QCOMPARE(list.PopupMenu()->actions().last()->text(), QStringLiteral("&Font..."));
        TScriptedResponder responder;
        responder.FontAnswer = true;
        responder.FontToGive = QFont(QStringLiteral("Courier"), 20);
        list.FontAction()->trigger();
        QCOMPARE(list.font().family(), QStringLiteral("Courier"));
        list.SetSetableFont(false);
        QCOMPARE(list.PopupMenu()->actions().size(), commands);
        QVERIFY(!list.FontAction());
    }

    // A song of a tape that the database does not hold is shown greyed and in italics with
    // its reason, in the list's font and palette as they change; the other songs are not.
    void missingSongsAreMarked()
    {
        TCassetteList list;
        TMissingSong gone({QStringLiteral("Hejira"), QString(), QStringLiteral("Amelia"), 3, 361, {}},
                          QStringLiteral("there is no album of that title"));
        TKorvanderSong found(nullptr, 0);
        list.AddSong(QStringLiteral("River"), &found);
        list.AddSong(gone.GetTitle(), &gone);
        QListWidgetItem* plain = list.item(0);
        QListWidgetItem* marked = list.item(1);
        QCOMPARE(marked->text(), QStringLiteral("Amelia"));
        const QString why = QStringLiteral("Not in the music database: there is no album of that title");
        QCOMPARE(marked->toolTip(), why);
        QCOMPARE(marked->data(Qt::AccessibleDescriptionRole).toString(), why);
        QVERIFY(plain->toolTip().isEmpty());
        QVERIFY(!plain->data(Qt::FontRole).isValid());
        QVERIFY(!plain->data(Qt::ForegroundRole).isValid());

        const auto grey = [&list] { return list.palette().brush(QPalette::Disabled, QPalette::Text).color(); };
        QVERIFY(marked->font().italic());
        QCOMPARE(marked->foreground().color(), grey());
        QFont bigger(QStringLiteral("Liberation Serif"), 20);
        list.setFont(bigger);
        QVERIFY(marked->font().italic());
        QCOMPARE(marked->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(marked->font().pointSize(), 20);
        QPalette dark = list.palette();
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 90, 140));
        list.setPalette(dark);
        QCOMPARE(marked->foreground().color(), QColor(90, 90, 140));
    }

    // The owner answers whether a drag is taken; a drop it took is told with the list and
    // the place. Once the owner is gone its question is no longer asked and nothing is taken.
    void dragsAreTheOwnersToTake()
    {
        TCassetteList list;
        list.resize(200, 100);
        QMimeData mime;
        mime.setText(QStringLiteral("Blue"));
        struct TDrop {
            TCassetteList* Target;
            const QMimeData* Mime;
            QPoint Pos;
        };
        QList<TDrop> dropped;
        connect(&list, &TCassetteList::DragDropped, &list,
            [&dropped](TCassetteList* target, const QMimeData* data, const QPoint& pos) {
                dropped.append({ target, data, pos });
            });

        QVERIFY(!DragOnto(list, &mime, QPoint(5, 5)));
        QCOMPARE(dropped.size(), 0);

        auto owner = std::make_unique<QObject>();
        QList<QPoint> asked;
        bool take = false;
        list.SetDragOver(owner.get(), [&](TCassetteList* target, const QMimeData* data, const QPoint& pos) {
            if (target == &list && data == &mime)
                asked.append(pos);
            return take;
        });
        QVERIFY(!DragOnto(list, &mime, QPoint(5, 6)));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(dropped.size(), 0);

        take = true;
        asked.clear();
        QVERIFY(DragOnto(list, &mime, QPoint(7, 8)));
        QCOMPARE(asked.last(), QPoint(7, 8));
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.first().Target, &list);
        QCOMPARE(dropped.first().Mime, &mime);
        QCOMPARE(dropped.first().Pos, QPoint(7, 8));

        owner.reset();
        asked.clear();
        QVERIFY(!DragOnto(list, &mime, QPoint(7, 8)));
        QVERIFY(asked.isEmpty());
        QCOMPARE(dropped.size(), 1);
    }

    // The list shows the arrangement's own entries: when the arrangement goes, so do they,
    // and the menu has nothing left to act on.
    void entriesGoWithTheirArrangement()
    {
        auto db = NewTestDatabase();
        auto artist = TKorvanderArtist::CreateNew(db.get(), QStringLiteral("Joni Mitchell"));
        auto blue
            = TKorvanderAlbum::CreateNew(db.get(), QStringLiteral("Blue"), QString(), QString(), 0, 0, 0);
        blue->BeginAddSong();
        blue->AddSong(QStringLiteral("River"), 244, artist.get(), 1);
        blue->AddSong(QStringLiteral("Blue"), 181, artist.get(), 2);
        blue->FinishAddSong();
        TCassetteList side1;
        auto songs = std::make_unique<TSongArrangement>();
        songs->SetSide1Ctrl(&side1);
        side1.SetSongArrangement(songs.get());
        songs->SetDataSource(db.get());
        songs->AddMusic(blue.get());
        QCOMPARE(side1.Count(), 2);
        side1.setCurrentRow(0);
        QVERIFY(side1.RemoveAction()->isEnabled());

        songs.reset();
        QCOMPARE(side1.Count(), 0);
        QCOMPARE(side1.count(), 0);
        QVERIFY(!side1.SelectedSong());
        QVERIFY(!side1.SongArrangement());
        side1.UpdateMenu();
        QVERIFY(!side1.RemoveAction()->isEnabled());
        blue.reset();
        artist.reset();
        db->NewDatabase();
    }
};

QTEST_MAIN(TCassetteListTest)
#include "cassettelist_test.moc"
