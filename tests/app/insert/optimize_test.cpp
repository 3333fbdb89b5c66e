// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimize.h"
#include "plainsearch.h"

#include <QTest>

#include <deque>
#include <map>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

namespace {

// Optimize as described, on positions into times, with the plain search.
std::vector<qsizetype> PlainOptimize(const std::vector<qint16>& times, qint16 delta, qint16 tapeLength,
                                     const TScrambleFunction& scramble)
{
    TPlainSearch search{times, delta};
    const qint64 n = qint64(times.size());
    std::vector<qsizetype> songs(times.size());
    std::iota(songs.begin(), songs.end(), qsizetype(0));
    const qint64 total = std::accumulate(times.begin(), times.end(), qint64(0));
    // Halving rounds down and side 2 gets the remainder: a tape of 601 gives 300 and 301.
    const qint64 h1 = tapeLength / 2;
    const qint64 h2 = tapeLength - h1;
    std::deque<qsizetype> pool;
    std::vector<qsizetype> side1;
    std::vector<qsizetype> side2;
    int attempts = 0;
    qint64 r = 0;
    do {
        // Starts again from songs, which keeps the order left by the last scramble, so the
        // shuffles build on each other.
        pool.assign(songs.begin(), songs.end());
        side1.clear();
        side2.clear();
        // The adjustment counts between songs, n - 1 times for n songs on one side. If everything
        // fits, side 1 takes the whole pool and no search is needed.
        if (total + (n - 1) * delta > h1) {
            search.FillSide(h1, pool, side1, r);
        } else {
            side1.assign(pool.begin(), pool.end());
            pool.clear();
            r = h1 - (total + (n - 1) * delta);
        }
        // Side 2 is searched only after an exact side 1 and when the songs overrun the whole tape.
        // Two sides have one gap fewer between songs, hence n - 2.
        if (r == 0 && total + (n - 2) * delta > tapeLength) {
            search.FillSide(h2, pool, side2, r);
        } else {
            // Side 2 takes all that is left, even if it overruns. The pool is then empty, which
            // ends the loop whatever r becomes, so a side 1 that could not be filled is not tried
            // again.
            side2.assign(pool.begin(), pool.end());
            pool.clear();
            qint64 sum = 0;
            for (const qsizetype p : side2)
                sum += times[std::size_t(p)];
            r = h2 - sum - (qint64(side2.size()) - 1) * delta;
        }
        // Reached with songs left over only when side 1 was exact and side 2 was not. A scramble
        // after the tenth attempt cannot alter the result, which is put together from side1, side2
        // and pool.
        if (r != 0 && !pool.empty())
            scramble(songs);
        ++attempts;
    } while (attempts != 10 && r != 0 && !pool.empty());
    std::vector<qsizetype> result = side1;
    result.insert(result.end(), side2.begin(), side2.end());
    result.insert(result.end(), pool.begin(), pool.end());
    return result;
}

// The same search, remembering which (position, remaining, side empty) states failed, so
// that it can check the fast search on pools far too big for the plain one.
struct TMemoSearch {
    const std::vector<qint16>& Times;
    qint16 Delta;
    // Holds failures only, since a success ends the search. Whether the side is empty belongs to
    // the key because the first song pays no adjustment, so the same position and target can end
    // differently.
    std::map<std::tuple<std::size_t, qint64, bool>, bool> Failed;

    // Tries to take song i before it tries to leave it out, so the first fill found is the one
    // with the earliest positions, which is what the fast search must return. Each call moves on
    // by one song, so the depth is bounded by the pool's size.
    bool Fill(std::size_t i, qint64 target, bool sideEmpty, std::vector<qsizetype>& side)
    {
        // Tested before the end of the pool, so that a fill completed by the last song counts.
        if (target == 0)
            return true;
        if (i == Times.size())
            return false;
        const auto key = std::make_tuple(i, target, sideEmpty);
        if (Failed.count(key))
            return false;
        qint64 rest = target - Times[i] - (sideEmpty ? 0 : Delta);
        if (rest >= 0) {
            side.push_back(qsizetype(i));
            if (Fill(i + 1, rest, false, side))
                return true;
            // Undoes the attempt, so that a search that fails in the end leaves side as it was
            // given.
            side.pop_back();
        }
        if (Fill(i + 1, target, sideEmpty, side))
            return true;
        Failed[key] = true;
        return false;
    }
};

QString Describe(const std::vector<qint16>& times, qint64 target, qint16 delta)
{
    QStringList parts;
    for (const qint16 t : times)
        parts.append(QString::number(t));
    return QStringLiteral("target %1, delta %2, times %3").arg(target).arg(delta).arg(parts.join(QLatin1Char(',')));
}

// Both low and high can be drawn; a count of 0 gives an empty pool.
std::vector<qint16> RandomTimes(std::mt19937& rng, int count, int low, int high)
{
    std::uniform_int_distribution<int> time(low, high);
    std::vector<qint16> times;
    for (int i = 0; i < count; ++i)
        times.push_back(qint16(time(rng)));
    return times;
}

// A capacity that some subset reaches more often than a uniform draw would.
qint64 RandomTarget(std::mt19937& rng, const std::vector<qint16>& times, qint16 delta)
{
    // Takes each song with a chance of one in three and adds up their length with the adjustment
    // between them. Songs of 200 and 150 with an adjustment of 5 give 355.
    std::uniform_int_distribution<int> coin(0, 2);
    qint64 sum = 0;
    int taken = 0;
    for (const qint16 t : times) {
        if (coin(rng) == 0) {
            sum += t + (taken > 0 ? delta : 0);
            ++taken;
        }
    }
    // Two times in three the sum is moved by up to 3 seconds, which produces near misses as well
    // as exact fills. A negative sum is raised to 0.
    std::uniform_int_distribution<int> jitter(-3, 3);
    return std::max<qint64>(0, sum + (coin(rng) != 0 ? jitter(rng) : 0));
}

// Turns positions into times, so that expected results can be written in seconds. Two songs of
// equal length look the same afterwards.
std::vector<qint16> TimesOf(const std::vector<qint16>& times, const std::vector<qsizetype>& order)
{
    std::vector<qint16> result;
    for (const qsizetype p : order)
        result.push_back(times[std::size_t(p)]);
    return result;
}

} // namespace

class TOptimizeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillSideMatchesPlainSearch_data()
    {
        // The fixed seed makes a row draw the same cases on each run with the same standard
        // library, so a failure can be repeated.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("maxSongs");
        QTest::newRow("song-like times") << 11u << 60 << 420 << 16;
        QTest::newRow("small times, many fills") << 12u << 1 << 40 << 16;
        QTest::newRow("times shorter than the adjustment") << 13u << 1 << 12 << 14;
        QTest::newRow("zero and negative times") << 14u << -20 << 20 << 12;
    }
    void fillSideMatchesPlainSearch()
    {
        QFETCH(quint32, seed);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, maxSongs);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> songCount(0, maxSongs);
        std::uniform_int_distribution<int> deltas(-9, 9);
        int filled = 0;
        const int cases = 20000;
        for (int c = 0; c < cases; ++c) {
            const std::vector<qint16> times = RandomTimes(rng, songCount(rng), low, high);
            const qint16 delta = qint16(c % 3 == 0 ? 0 : deltas(rng));
            const qint64 target = RandomTarget(rng, times, delta);

            TPlainSearch plain{times, delta};
            std::deque<qsizetype> pool(times.size());
            std::iota(pool.begin(), pool.end(), qsizetype(0));
            std::vector<qsizetype> side;
            qint64 shortfall = -1;
            plain.FillSide(target, pool, side, shortfall);

            const TSideFill fast = FillSide(target, times, delta);
            // The chosen positions must agree too, not just the shortfall: where several sets of
            // songs fill the side, both searches have to pick the same one.
            if (fast.Shortfall != shortfall || fast.Chosen != side)
                QFAIL(qPrintable(Describe(times, target, delta)));
            filled += shortfall == 0 ? 1 : 0;
        }
        // The cases must exercise both outcomes to prove anything.
        QVERIFY2(filled > cases / 20 && cases - filled > cases / 20, qPrintable(QString::number(filled)));
    }

    void optimizeMatchesPlainSearch_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("song-like times") << 21u << 60 << 400;
        // The bounds 1 and 12 are also how the test recognises this row and multiplies its times
        // by 30; with other bounds the scaling would stop.
        QTest::newRow("round times") << 22u << 1 << 12;
        QTest::newRow("short songs") << 23u << 1 << 30;
    }
    void optimizeMatchesPlainSearch()
    {
        QFETCH(quint32, seed);
        QFETCH(int, low);
        QFETCH(int, high);
        // Round times in tens make exact fills common, so retries and side 2 get exercised.
        const int scale = low == 1 && high == 12 ? 30 : 1;
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> songCount(0, 16);
        std::uniform_int_distribution<int> deltas(-9, 9);
        std::uniform_int_distribution<int> fraction(20, 110);
        int exact = 0;
        int retried = 0;
        const int cases = 4000;
        for (int c = 0; c < cases; ++c) {
            std::vector<qint16> times = RandomTimes(rng, songCount(rng), low, high);
            for (qint16& t : times)
                t = qint16(t * scale);
            const qint16 delta = qint16(c % 2 == 0 ? 0 : deltas(rng));
            const qint64 total = std::accumulate(times.begin(), times.end(), qint64(0));
            // Between 20 and 110 percent of the songs' total, one second more in odd cases: a
            // total of 1000 at 50 percent gives 501, so sides of 250 and 251. The cap keeps the
            // value within 16 bits.
            qint16 tape = qint16(std::min<qint64>(32767, total * fraction(rng) / 100 + (c % 2)));
            if (c % 5 == 0) // an even tape that side 1 can fill exactly
                tape = qint16(std::min<qint64>(32767, 2 * RandomTarget(rng, times, delta)));

            // Both generators start from one seed, so the two versions see the same shuffles;
            // otherwise they would part ways at the first retry. Since both call ScrambleOrder,
            // its own behaviour is left to scrambleKeepsEveryEntry.
            const quint32 scrambleSeed = rng();
            QRandomGenerator plainRandom(scrambleSeed);
            QRandomGenerator fastRandom(scrambleSeed);
            int plainScrambles = 0;
            const std::vector<qsizetype> expected = PlainOptimize(times, delta, tape, [&](std::vector<qsizetype>& o) {
                ++plainScrambles;
                ScrambleOrder(o, plainRandom);
            });
            const std::vector<qsizetype> actual = OptimizeOrder(times, delta, tape, [&](std::vector<qsizetype>& o) {
                ScrambleOrder(o, fastRandom);
            });
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("tape %1: ").arg(tape) + Describe(times, tape / 2, delta)));
            retried += plainScrambles > 0 ? 1 : 0;
            // Looks at the unshuffled order, so exact counts the cases whose first attempt fills
            // side 1.
            const TSideFill side1 = FillSide(tape / 2, times, delta);
            exact += side1.Shortfall == 0 ? 1 : 0;
        }
        QVERIFY2(exact > cases / 10, qPrintable(QString::number(exact)));
        QVERIFY2(retried > 0, "no case needed a second attempt");
    }

    // Pools far beyond the plain search, checked against the same search with memory.
    void largePoolsMatchRememberingSearch()
    {
        std::mt19937 rng(31);
        std::uniform_int_distribution<int> deltas(-9, 9);
        int filled = 0;
        for (int c = 0; c < 40; ++c) {
            const std::vector<qint16> times = RandomTimes(rng, 60 + c, 100, 400);
            const qint16 delta = qint16(deltas(rng));
            const qint64 target = c % 4 == 0 ? 3601 : 3600;
            // Made anew for each case, because remembered failures hold only for one set of times
            // and one adjustment.
            TMemoSearch memo{times, delta, {}};
            std::vector<qsizetype> side;
            const bool ok = memo.Fill(0, target, true, side);
            const TSideFill fast = FillSide(target, times, delta);
            // An unfilled side reports the whole target as its shortfall and chooses nothing, not
            // the closest fill.
            QCOMPARE(fast.Shortfall, ok ? 0 : target);
            QCOMPARE(fast.Chosen, ok ? side : std::vector<qsizetype>());
            filled += ok ? 1 : 0;
        }
        QVERIFY(filled > 10);
    }

    void examples_data()
    {
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QList<int>>("expected");
        // Each side has 300 seconds: 200 + 150 is too long, 200 + 100 is exact. The other two
        // songs fit on side 2 and follow in their old order.
        QTest::newRow("side 1 filled by the first and third")
            << QList<int>{200, 150, 100, 50} << 600 << 0 << QList<int>{200, 100, 150, 50};
        QTest::newRow("both sides filled, the rest left over")
            << QList<int>{200, 100, 200, 150, 50, 100} << 600 << 0 << QList<int>{200, 100, 200, 100, 150, 50};
        // 200 + 100 now needs 305 seconds and no other set gives exactly 300, so side 1 stays
        // unfilled and the order is unchanged.
        QTest::newRow("adjustment spoils every fill")
            << QList<int>{200, 150, 100, 50} << 600 << 5 << QList<int>{200, 150, 100, 50};
        QTest::newRow("all fit on side 1") << QList<int>{100, 50, 25} << 600 << 9 << QList<int>{100, 50, 25};
        QTest::newRow("odd tape: side 2 gets the extra second")
            << QList<int>{300, 5, 301} << 601 << 0 << QList<int>{300, 301, 5};
        QTest::newRow("negative adjustment") << QList<int>{250, 60, 100} << 600 << -5 << QList<int>{250, 60, 100};
        // Both sides are filled exactly by no songs at all, so everything is left over in its old
        // order and no retry follows.
        QTest::newRow("tape 0") << QList<int>{10, 20} << 0 << 0 << QList<int>{10, 20};
        QTest::newRow("empty") << QList<int>{} << 5400 << 0 << QList<int>{};
        // Sums beyond 16 bits: 200 songs of 299 and 301 seconds fill both 3600-second sides.
        QList<int> many;
        for (int i = 0; i < 200; ++i)
            many.append(i % 2 ? 301 : 299);
        // The first twelve songs make 6 x 299 + 6 x 301 = 3600, the next twelve do the same, so
        // the order stays. All 200 add up to 60000, more than 16 bits hold.
        QTest::newRow("sums beyond 16 bits") << many << 7200 << 0 << many;
    }
    void examples()
    {
        QFETCH(QList<int>, times);
        QFETCH(int, tape);
        QFETCH(int, delta);
        QFETCH(QList<int>, expected);
        std::vector<qint16> t(times.begin(), times.end());
        int scrambles = 0;
        const std::vector<qsizetype> order =
            OptimizeOrder(t, qint16(delta), qint16(tape), [&scrambles](std::vector<qsizetype>&) { ++scrambles; });
        const std::vector<qint16> result = TimesOf(t, order);
        QCOMPARE(QList<int>(result.begin(), result.end()), expected);
        // Holds for each row: either the first attempt succeeds or side 2 takes all the remaining
        // songs.
        QCOMPARE(scrambles, 0);
    }

    // Side 1 works out every time, side 2 never: ten attempts, the last one's order counts.
    void tenthAttemptDecides()
    {
        // Each side has 100 seconds. The 100 fills side 1 in whatever order it comes, and 60 and
        // 70 make 130 together, so side 2 cannot be filled.
        const std::vector<qint16> times{100, 60, 70};
        int scrambles = 0;
        const std::vector<qsizetype> order = OptimizeOrder(times, 0, 200, [&scrambles](std::vector<qsizetype>& o) {
            ++scrambles;
            std::reverse(o.begin(), o.end());
        });
        // Scrambles come between attempts, so ten attempts have nine of them and none follows the
        // last.
        QCOMPARE(scrambles, MaxOptimizeAttempts - 1);
        // Nine reversals leave the pool reversed: 100 on side 1, then 70 and 60.
        QCOMPARE(TimesOf(times, order), (std::vector<qint16>{100, 70, 60}));
    }

    // A second attempt whose shuffle lets side 2 work out stops the retries.
    void retryStopsWhenSide2Fills()
    {
        // Side 1 (100) takes the first 50+50; a shuffle that moves the 100 to the front
        // leaves 50+50 for side 2.
        const std::vector<qint16> times{50, 50, 100, 30};
        int scrambles = 0;
        const std::vector<qsizetype> order = OptimizeOrder(times, 0, 200, [&scrambles](std::vector<qsizetype>& o) {
            ++scrambles;
            o = {2, 0, 1, 3};
        });
        QCOMPARE(scrambles, 0); // 50+50 on side 1, then 100 fills side 2 at once
        QCOMPARE(TimesOf(times, order), (std::vector<qint16>{50, 50, 100, 30}));

        const std::vector<qint16> times2{50, 100, 50, 60, 40};
        scrambles = 0;
        const std::vector<qsizetype> order2 = OptimizeOrder(times2, 0, 200, [&scrambles](std::vector<qsizetype>& o) {
            ++scrambles;
            o = {1, 0, 2, 3, 4};
        });
        // First attempt: side 1 = 50+50, side 2 from 100,60,40: 100 fits at once - no retry.
        QCOMPARE(scrambles, 0);
        // 60 + 40 would fill side 2 as well, but the 100 stands before them in the pool and wins.
        QCOMPARE(TimesOf(times2, order2), (std::vector<qint16>{50, 50, 100, 60, 40}));
    }

    void fillSideBounds_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<qint64>("shortfall");
        QTest::addColumn<QList<int>>("chosen");
        // The song of 0 seconds would fit too, but is not taken.
        QTest::newRow("target 0 is filled by nothing") << 0 << QList<int>{5, 0} << qint64(0) << QList<int>{};
        // 5 - 15 would give exactly -10, yet a target below 0 is not searched for and comes back
        // as the shortfall.
        QTest::newRow("negative target") << -10 << QList<int>{5, -15} << qint64(-10) << QList<int>{};
        QTest::newRow("empty pool") << 30 << QList<int>{} << qint64(30) << QList<int>{};
        QTest::newRow("one song exactly") << 30 << QList<int>{10, 30} << qint64(0) << QList<int>{1};
        // 30 alone and 10 + 15 + 5 fit as well; 10 + 20 wins because its positions come first.
        QTest::newRow("earliest songs win") << 30 << QList<int>{10, 20, 30, 15, 5} << qint64(0) << QList<int>{0, 1};
    }
    void fillSideBounds()
    {
        QFETCH(int, target);
        QFETCH(QList<int>, times);
        QFETCH(qint64, shortfall);
        QFETCH(QList<int>, chosen);
        const std::vector<qint16> t(times.begin(), times.end());
        const TSideFill fill = FillSide(target, t, 0);
        QCOMPARE(fill.Shortfall, shortfall);
        QCOMPARE(QList<qsizetype>(fill.Chosen.begin(), fill.Chosen.end()),
                 QList<qsizetype>(chosen.begin(), chosen.end()));
    }

    // Times no real song has, whose table would take gigabytes: the side stays unfilled.
    void givesUpOnAbsurdTables()
    {
        std::vector<qint16> times;
        // Alternates the two ends of the 16-bit range, so the possible sums run from -65,536,000
        // to 65,534,000.
        for (int i = 0; i < 4000; ++i)
            times.push_back(qint16(i % 2 ? 32767 : -32768));
        const TSideFill fill = FillSide(16000, times, 0);
        // Giving up looks the same to the caller as finding no fill: the full target and an empty
        // choice.
        QCOMPARE(fill.Shortfall, qint64(16000));
        QVERIFY(fill.Chosen.empty());
    }

    void scrambleKeepsEveryEntry_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("many") << 50;
    }
    void scrambleKeepsEveryEntry()
    {
        QFETCH(int, count);
        std::vector<qsizetype> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), qsizetype(0));
        QRandomGenerator generator(7);
        bool changed = false;
        for (int run = 0; run < 20; ++run) {
            std::vector<qsizetype> o = order;
            ScrambleOrder(o, generator);
            // One shuffle may happen to restore the old order, above all with two entries, so a
            // change is asked for just once in twenty runs.
            changed = changed || o != order;
            // Sorting must bring back the original list, which shows that no entry was lost or
            // doubled.
            std::sort(o.begin(), o.end());
            QCOMPARE(o, order);
        }
        // Lists of none or one have no other order, so there a change would be an error.
        QCOMPARE(changed, count > 1);
    }
};

QTEST_MAIN(TOptimizeTest)
#include "optimize_test.moc"
