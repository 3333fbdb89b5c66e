// SPDX-License-Identifier: GPL-3.0-or-later
#include "ownerlist.h"

#include <QTest>

namespace {

// Counts the live items, so that the tests can see when TOwnerList destroys what it owns. TCounted
// raises the count when built from a value and lowers it when destroyed, and MakeList fills a list
// with the values 0 to n-1. The tests then extract, delete, move and take items and compare the
// count after each step. It is shared by all tests, so init() sets it back to zero.
int Alive = 0;

struct TCounted {
    explicit TCounted(int value) : Value(value) { ++Alive; }
    ~TCounted() { --Alive; }
    int Value;
};

TOwnerList<TCounted> MakeList(int n)
{
    TOwnerList<TCounted> list(n);
    for (int i = 0; i < n; ++i)
        list.Add(new TCounted(i));
    return list;
}

} // namespace

class TOwnerListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Alive = 0; }

    void destroysWhatItStillHolds()
    {
        // Of the values 0 to 4, item 2 is extracted and item 0 deleted. The end of the block
        // destroys 1, 3 and 4, and only the extracted one is left for the test to delete.
        TCounted* kept = nullptr;
        {
            TOwnerList<TCounted> list = MakeList(5);
            QCOMPARE(Alive, 5);
            kept = list.Extract(2);
            QCOMPARE(list.Count(), 4);
            list.Delete(0);
            QCOMPARE(Alive, 4);
            QCOMPARE(list.First()->Value, 1);
            QCOMPARE(list.IndexOf(kept), -1);
        }
        QCOMPARE(Alive, 1);
        QCOMPARE(kept->Value, 2);
        delete kept;
        QCOMPARE(Alive, 0);
    }

    void movingHandsOverOwnership()
    {
        TOwnerList<TCounted> target = MakeList(2);
        {
            TOwnerList<TCounted> source = MakeList(3);
            target = std::move(source);
            // The items target held before are gone; source is empty and destroys nothing.
            QCOMPARE(Alive, 3);
            QVERIFY(source.IsEmpty());
        }
        QCOMPARE(Alive, 3);
        QCOMPARE(target.Count(), 3);
        std::unique_ptr<TCounted> taken = target.Take(1);
        // Destroys the values 0 and 2; the taken item 1 now belongs to the unique_ptr.
        target.Clear();
        QCOMPARE(Alive, 1);
        QCOMPARE(taken->Value, 1);
    }

    void ignoresNothingAndReorders()
    {
        TOwnerList<TCounted> list = MakeList(3);
        list.Add(static_cast<TCounted*>(nullptr));
        list.Add(std::unique_ptr<TCounted>());
        QCOMPARE(list.Count(), 3);
        list.Move(0, 2);
        QList<int> values;
        for (const TCounted* item : list)
            values.append(item->Value);
        QCOMPARE(values, (QList<int>{1, 2, 0}));
        QCOMPARE(TOwnerList<TCounted>().First(), nullptr);
    }
};

QTEST_MAIN(TOwnerListTest)
#include "ownerlist_test.moc"
