// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderdb.h"

#include "stubcontrol.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Delivery of the database component's events to the links: order, name matching,
// holding and re-entrant handlers.
class TNotifyLinkTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so the folder named in KORVANDER_CONFIG_DIR exists for
    // every test function and is removed at the end.
    QTemporaryDir Config;
    // Made anew in init() and destroyed in cleanup(), so a name, a hold or an album set by one
    // test does not reach the next.
    std::unique_ptr<TKorvanderDB> DB;
    // Who heard what, in delivery order: "<link>:<event>".
    QStringList Heard;

    // The returned pointer owns the link, and dropping it takes the link out of delivery. The
    // handler writes to Heard through this test object and keeps its own copy of tag. A null db
    // leaves the link unbound.
    std::unique_ptr<TNotifyLink> MakeLink(const QString& tag, TKorvanderDB* db)
    {
        auto link = std::make_unique<TNotifyLink>();
        link->SetDataSource(db);
        link->OnNotify = [this, tag](TKorvanderDB*, TKorvanderDBEventInfo* info) {
            Heard.append(tag + QLatin1Char(':') + QString::number(info->Event));
        };
        return link;
    }
    // Builds the same "<link>:<event>" text that the handler from MakeLink appends, so expected
    // lists can be compared with Heard directly.
    static QString E(const char* tag, TKorvanderDBEvent event)
    {
        return QLatin1String(tag) + QLatin1Char(':') + QString::number(event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(Config.isValid());
        qputenv("KORVANDER_CONFIG_DIR", Config.path().toLocal8Bit());
        TKorvanderDB::SetLibraryPath(StubLibraryPath("korvlib_stub"));
    }
    void init()
    {
        Heard.clear();
        DB = std::make_unique<TKorvanderDB>();
        // Links are matched by this name, so it has to be set before a test binds a link to the
        // component.
        DB->SetName(QStringLiteral("KorvanderDB1"));
    }
    void cleanup() { DB.reset(); }

    // Three links should hear DB: a and c, bound to it, and b, bound to another component of the
    // same name. The others check what must stay silent, and the renaming shows that a link
    // matches by a stored name and not by the component's current one.
    void linksHearInCreationOrderByName()
    {
        auto first = MakeLink(QStringLiteral("a"), DB.get());
        // A component of the same name elsewhere (another form) is heard as well.
        TKorvanderDB twin;
        twin.SetName(QStringLiteral("KorvanderDB1"));
        auto second = MakeLink(QStringLiteral("b"), &twin);
        TKorvanderDB other;
        // Differs from the name of DB only in case, which is enough for x not to hear it.
        other.SetName(QStringLiteral("korvanderdb1"));
        auto stranger = MakeLink(QStringLiteral("x"), &other);
        auto unbound = MakeLink(QStringLiteral("u"), nullptr);
        // Bound but without a handler: delivery has to pass over an empty OnNotify and still reach
        // c, which was created later.
        auto deaf = std::make_unique<TNotifyLink>();
        deaf->SetDataSource(DB.get());
        auto third = MakeLink(QStringLiteral("c"), DB.get());

        DB->Notify(deSortChanged);
        QCOMPARE(Heard, (QStringList{E("a", deSortChanged), E("b", deSortChanged), E("c", deSortChanged)}));

        // The links hold the name they were bound to.
        Heard.clear();
        DB->SetName(QStringLiteral("Renamed"));
        DB->Notify(deSaved);
        QCOMPARE(Heard, QStringList());
        other.Notify(deSaved);
        QCOMPARE(Heard, QStringList{E("x", deSaved)});

        // Links that were never bound, or were unbound, do not hear a component without a name.
        Heard.clear();
        TKorvanderDB nameless;
        auto unboundLater = MakeLink(QStringLiteral("w"), DB.get());
        unboundLater->SetDataSource(nullptr);
        nameless.Notify(deLoaded);
        QCOMPARE(Heard, QStringList());
    }

    // The list has to be empty at the start too, so no link of an earlier test may still be alive
    // here. Inside the block the links appear in the order of their creation, and each leaves the
    // list when it is destroyed.
    void linkListLivesWithItsLinks()
    {
        QVERIFY(TNotifyLink::Links().isEmpty());
        {
            auto a = MakeLink(QStringLiteral("a"), DB.get());
            auto b = MakeLink(QStringLiteral("b"), DB.get());
            QCOMPARE(TNotifyLink::Links(), (QList<TNotifyLink*>{a.get(), b.get()}));
            a.reset();
            QCOMPARE(TNotifyLink::Links(), QList<TNotifyLink*>{b.get()});
        }
        QVERIFY(TNotifyLink::Links().isEmpty());
        // Links come and go with their views: a new one after the list was gone works.
        auto c = MakeLink(QStringLiteral("c"), DB.get());
        DB->Notify(deCleared);
        QCOMPARE(Heard, QStringList{E("c", deCleared)});
    }

    void heldEventsComeOnceInOrderOfLastRaising_data()
    {
        QTest::addColumn<QList<int>>("raised");
        QTest::addColumn<QList<int>>("delivered");
        // The second deRecordsAdded replaces the first and takes its place at the end, so
        // deAlbumDeleted moves to the front.
        QTest::newRow("repeat moves to the end")
            << QList<int>{deRecordsAdded, deAlbumDeleted, deRecordsAdded} << QList<int>{deAlbumDeleted, deRecordsAdded};
        QTest::newRow("nothing raised") << QList<int>() << QList<int>();
        QTest::newRow("one kind many times") << QList<int>{deSongMarkChanged, deSongMarkChanged, deSongMarkChanged}
                                             << QList<int>{deSongMarkChanged};
        // The three album events come first and again last. Only their last raising counts, so the
        // other three, raised in between, are delivered first, and the trio keeps its inner order.
        QTest::newRow("an album stored while held")
            << QList<int>{deAlbumChanging, deAlbumChanged, deEditingChanged, deAlbumDeleted, deSongMarkChanged,
                          deRecordsAdded, deAlbumChanging, deAlbumChanged, deEditingChanged}
            << QList<int>{deAlbumDeleted, deSongMarkChanged, deRecordsAdded, deAlbumChanging, deAlbumChanged,
                          deEditingChanged};
    }
    void heldEventsComeOnceInOrderOfLastRaising()
    {
        QFETCH(QList<int>, raised);
        QFETCH(QList<int>, delivered);
        // Bound before the hold begins, so the empty list checked below shows that events were
        // held back and not that nobody was listening.
        TEventRecorder recorder(DB.get());
        DB->SetHoldNotifications(true);
        for (const int event : raised)
            DB->Notify(static_cast<TKorvanderDBEvent>(event));
        QCOMPARE(recorder.Events, QList<int>());
        DB->SetHoldNotifications(false);
        QCOMPARE(recorder.Events, delivered);
        // Released means released: the next event goes straight out.
        recorder.Events.clear();
        DB->Notify(deSaved);
        QCOMPARE(recorder.Events, QList<int>{deSaved});
    }

    // Two holds are ended by one release. If holds were counted, the event would still be waiting
    // after the single SetHoldNotifications(false).
    void holdIsAFlagNotACounter()
    {
        TEventRecorder recorder(DB.get());
        DB->SetHoldNotifications(true);
        DB->SetHoldNotifications(true);
        DB->Notify(deRecordsAdded);
        DB->SetHoldNotifications(false);
        QCOMPARE(recorder.Events, QList<int>{deRecordsAdded});
        QVERIFY(!DB->HoldNotifications());
        // Releasing what is not held delivers nothing again.
        DB->SetHoldNotifications(false);
        QCOMPARE(recorder.Events, QList<int>{deRecordsAdded});
    }

    // Each entry of seen is "event album-handle editing", read from the sender at the moment of
    // delivery. Going from album 1 to album 2 while editing gives 1 1 for deAlbumChanging, 2 1 for
    // deAlbumChanged and 2 0 for deEditingChanged: the editing state is dropped only after the new
    // album has been announced.
    void setCurrentAlbumAnnouncesOldThenNew()
    {
        TKorvanderAlbum oldAlbum(DB.get(), 1);
        TKorvanderAlbum newAlbum(DB.get(), 2);
        DB->SetCurrentAlbum(&oldAlbum);
        DB->SetEditing(true);
        QStringList seen;
        // Created after the first album and the editing state are set, so the events of that setup
        // do not end up in seen.
        TNotifyLink link;
        link.SetDataSource(DB.get());
        link.OnNotify = [&](TKorvanderDB* sender, TKorvanderDBEventInfo* info) {
            const TKorvanderAlbum* current = sender->CurrentAlbum();
            seen.append(QStringLiteral("%1 %2 %3").arg(info->Event).arg(current ? current->Handle() : 0)
                            .arg(sender->Editing()));
        };
        DB->SetCurrentAlbum(&newAlbum);
        QCOMPARE(seen, (QStringList{QStringLiteral("%1 1 1").arg(deAlbumChanging),
                                    QStringLiteral("%1 2 1").arg(deAlbumChanged),
                                    QStringLiteral("%1 2 0").arg(deEditingChanged)}));
        // Setting Editing to the value it has is still announced.
        seen.clear();
        DB->SetEditing(false);
        QCOMPARE(seen, QStringList{QStringLiteral("%1 2 0").arg(deEditingChanged)});
    }

    void handlersMayRaiseEventsDuringDelivery()
    {
        auto first = MakeLink(QStringLiteral("a"), DB.get());
        TNotifyLink raiser;
        raiser.SetDataSource(DB.get());
        // Reacts to deAlbumDeleted only. The inner deRecordsAdded comes back to this same handler,
        // and raising an event for it as well would recurse without end.
        raiser.OnNotify = [&](TKorvanderDB* sender, TKorvanderDBEventInfo* info) {
            Heard.append(QStringLiteral("r:") + QString::number(info->Event));
            if (info->Event == deAlbumDeleted)
                sender->Notify(deRecordsAdded);
        };
        auto last = MakeLink(QStringLiteral("z"), DB.get());
        DB->Notify(deAlbumDeleted);
        // The inner event reaches everyone before the outer delivery goes on.
        QCOMPARE(Heard, (QStringList{E("a", deAlbumDeleted), E("r", deAlbumDeleted), E("a", deRecordsAdded),
                                     E("r", deRecordsAdded), E("z", deRecordsAdded), E("z", deAlbumDeleted)}));

        // While held, the inner event is queued and delivered with the release.
        Heard.clear();
        DB->SetHoldNotifications(true);
        DB->Notify(deAlbumDeleted);
        DB->SetHoldNotifications(false);
        // The same order as without holding: z still hears deRecordsAdded before deAlbumDeleted.
        QCOMPARE(Heard, (QStringList{E("a", deAlbumDeleted), E("r", deAlbumDeleted), E("a", deRecordsAdded),
                                     E("r", deRecordsAdded), E("z", deRecordsAdded), E("z", deAlbumDeleted)}));
    }

    // The killer sits between d and l. On the first event it destroys l before its turn and
    // creates n, so delivery must neither call a link that has gone nor take in one added on the
    // way.
    void handlersMayDestroyAndCreateLinks()
    {
        auto doomed = MakeLink(QStringLiteral("d"), DB.get());
        std::unique_ptr<TNotifyLink> born;
        auto killer = std::make_unique<TNotifyLink>();
        killer->SetDataSource(DB.get());
        // Destroying later is harmless on the second event, as it is empty by then. The check of
        // born keeps n from being replaced on each event.
        killer->OnNotify = [&](TKorvanderDB*, TKorvanderDBEventInfo*) {
            Heard.append(QStringLiteral("k"));
            later.reset();
            if (!born)
                born = MakeLink(QStringLiteral("n"), DB.get());
        };
        // Has to be created after killer: links hear in creation order, and only a link whose turn
        // is still to come tests the destruction.
        later = MakeLink(QStringLiteral("l"), DB.get());
        DB->Notify(deLoaded);
        // The destroyed link is not called; the new one hears from the next event on.
        QCOMPARE(Heard, (QStringList{E("d", deLoaded), QStringLiteral("k")}));
        Heard.clear();
        DB->Notify(deSaved);
        QCOMPARE(Heard, (QStringList{E("d", deSaved), QStringLiteral("k"), E("n", deSaved)}));
    }

    void handlerMayDestroyTheComponent()
    {
        // A plain pointer, because the handler empties DB while Notify is still running. It
        // dangles once Notify returns, so the checks below use only DB and the surviving link,
        // which must have lost its data source and heard nothing.
        TKorvanderDB* db = DB.get();
        auto destroyer = std::make_unique<TNotifyLink>();
        destroyer->SetDataSource(db);
        destroyer->OnNotify = [&](TKorvanderDB*, TKorvanderDBEventInfo*) { DB.reset(); };
        auto after = MakeLink(QStringLiteral("a"), db);
        db->Notify(deCleared);
        QVERIFY(!DB);
        QCOMPARE(Heard, QStringList());
        QCOMPARE(after->DataSource(), nullptr);
    }

private:
    // A member and not a local, as the killer's handler resets it in the middle of a delivery. It
    // is empty again when that test ends, so no link is carried over.
    std::unique_ptr<TNotifyLink> later;
};

QTEST_MAIN(TNotifyLinkTest)
#include "notifylink_test.moc"
