// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimize.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The table of remaining capacities that the songs from some pool position on can still
// fill exactly, for a side that already holds a song. One bit per capacity 0..Limit.
// Only every K-th row is kept (K about the square root of the pool size); the rows in
// between are rebuilt a block at a time, so memory grows with the square root of the
// pool while the work stays about twice that of a full table.
class TCapacityTable {
public:
    TCapacityTable(std::span<const qint16> times, qint16 delta, qint64 limit)
        : FTimes(times), FDelta(delta), FLimit(limit), FWords(qsizetype(limit / 64 + 1)),
          FCount(qsizetype(times.size()))
    {
        FBlock = std::max<qsizetype>(1, qsizetype(std::ceil(std::sqrt(double(FCount + 1)))));
    }

    // Words the table keeps at most, to decide beforehand whether it can be afforded.
    static qint64 WordsNeeded(qsizetype count, qint64 limit)
    {
        const qint64 block = std::max<qint64>(1, qint64(std::ceil(std::sqrt(double(count + 1)))));
        return (qint64(count) / block + 2 + block) * (limit / 64 + 1);
    }

    // Builds the kept rows from the end of the pool and returns, for every position i,
    // whether an empty side can be filled exactly to target from the songs at i onwards.
    std::vector<bool> Build(qint64 target)
    {
        std::vector<bool> fromEmpty(std::size_t(FCount) + 1, false);
        if (FCount == 0)
            return fromEmpty;
        std::vector<quint64> row(std::size_t(FWords), 0);
        std::vector<quint64> next(std::size_t(FWords), 0);
        row[0] = 1; // row FCount: only a side that is already full is filled
        Keep(FCount, row);
        for (qsizetype i = FCount - 1; i >= 0; --i) {
            // row holds row i + 1 here.
            fromEmpty[std::size_t(i)] = fromEmpty[std::size_t(i) + 1] || Test(row, target - FTimes[std::size_t(i)]);
            if (i == 0)
                break;
            Step(row, next, Cost(i));
            std::swap(row, next);
            if (i % FBlock == 0)
                Keep(i, row);
        }
        return fromEmpty;
    }

    // Row j (1..FCount): which capacities the songs from position j on can fill when the
    // side already holds a song. Rows must be asked for in increasing j.
    const std::vector<quint64>& Row(qsizetype j)
    {
        const qsizetype low = (j - 1) / FBlock * FBlock; // block covers rows low+1 .. high
        const qsizetype high = std::min(low + FBlock, FCount);
        if (low != FLoadedLow) {
            FLoadedLow = low;
            FRows.assign(std::size_t(high - low), std::vector<quint64>());
            FRows.back() = FKept.at(std::size_t(KeptSlot(high)));
            for (qsizetype k = high - 1; k > low; --k) {
                FRows[std::size_t(k - low - 1)].assign(std::size_t(FWords), 0);
                Step(FRows[std::size_t(k - low)], FRows[std::size_t(k - low - 1)], Cost(k));
            }
        }
        return FRows[std::size_t(j - low - 1)];
    }

    bool Test(const std::vector<quint64>& row, qint64 capacity) const
    {
        if (capacity < 0 || capacity > FLimit)
            return false;
        return (row[std::size_t(capacity / 64)] >> (capacity % 64)) & 1u;
    }

private:
    // Cost of the song at position i on a side that already holds one.
    qint64 Cost(qsizetype i) const { return qint64(FTimes[std::size_t(i)]) + FDelta; }

    // out := the row of position i from below, the row of position i + 1: capacity r can
    // be filled when it is 0, when the songs below fill it without song i, or when they
    // fill r - cost.
    void Step(const std::vector<quint64>& below, std::vector<quint64>& out, qint64 cost) const
    {
        out = below;
        if (cost > 0) {
            const qint64 wordShift = cost / 64;
            const int bitShift = int(cost % 64);
            for (qint64 k = FWords - 1; k >= wordShift; --k) {
                const qint64 from = k - wordShift;
                quint64 v = below[std::size_t(from)] << bitShift;
                if (bitShift != 0 && from > 0)
                    v |= below[std::size_t(from - 1)] >> (64 - bitShift);
                out[std::size_t(k)] |= v;
            }
        } else if (cost < 0) {
            const qint64 shift = -cost;
            const qint64 wordShift = shift / 64;
            const int bitShift = int(shift % 64);
            for (qint64 k = 0; k + wordShift < FWords; ++k) {
                const qint64 from = k + wordShift;
                quint64 v = below[std::size_t(from)] >> bitShift;
                if (bitShift != 0 && from + 1 < FWords)
                    v |= below[std::size_t(from + 1)] << (64 - bitShift);
                out[std::size_t(k)] |= v;
            }
        }
        out[0] |= 1;
        const int topBits = int(FLimit % 64) + 1;
        if (topBits < 64)
            out[std::size_t(FWords - 1)] &= (quint64(1) << topBits) - 1;
    }

    // Kept rows: the multiples of the block size, and the last row in a slot of its own.
    qsizetype KeptSlot(qsizetype j) const { return j == FCount ? FCount / FBlock + 1 : j / FBlock; }
    void Keep(qsizetype j, const std::vector<quint64>& row)
    {
        if (FKept.empty())
            FKept.resize(std::size_t(FCount / FBlock + 2));
        FKept[std::size_t(KeptSlot(j))] = row;
    }

    std::span<const qint16> FTimes;
    qint64 FDelta;
    qint64 FLimit;
    qsizetype FWords;
    qsizetype FCount;
    qsizetype FBlock = 1;
    std::vector<std::vector<quint64>> FKept;
    std::vector<std::vector<quint64>> FRows;
    qsizetype FLoadedLow = -1;
};

// Beyond this many 64-bit words the table is not attempted (128 MB).
constexpr qint64 MaxTableWords = qint64(1) << 24;

} // namespace

TSideFill FillSide(qint64 target, std::span<const qint16> times, qint16 delta)
{
    TSideFill result;
    result.Shortfall = target;
    if (target == 0) {
        result.Shortfall = 0;
        return result;
    }
    if (target < 0 || times.empty())
        return result;

    // Capacities that matter: a negative cost (a song shorter than the adjustment takes
    // back) can raise what is left above the target, and nothing above what all positive
    // costs add up to can be filled.
    qint64 raise = 0;
    qint64 positive = 0;
    for (const qint16 t : times) {
        const qint64 alone = t;
        const qint64 after = qint64(t) + delta;
        raise += std::max<qint64>(0, -std::min(alone, after));
        positive += std::max<qint64>(0, std::max(alone, after));
    }
    if (target > positive)
        return result;
    const qint64 limit = std::min(target + raise, positive);
    if (TCapacityTable::WordsNeeded(qsizetype(times.size()), limit) > MaxTableWords)
        return result;

    TCapacityTable table(times, delta, limit);
    const std::vector<bool> fromEmpty = table.Build(target);
    if (!fromEmpty[0])
        return result;

    // Keep a song exactly when the depth-first search would: it fits and the rest of the
    // pool can still fill what remains.
    qint64 remaining = target;
    bool sideHoldsSong = false;
    for (qsizetype i = 0; i < qsizetype(times.size()) && remaining != 0; ++i) {
        const qint64 cost = qint64(times[std::size_t(i)]) + (sideHoldsSong ? delta : 0);
        const qint64 rest = remaining - cost;
        if (rest < 0)
            continue;
        const bool works = rest == 0 || (i + 1 < qsizetype(times.size()) && table.Test(table.Row(i + 1), rest));
        if (works) {
            result.Chosen.push_back(i);
            remaining = rest;
            sideHoldsSong = true;
        }
    }
    result.Shortfall = remaining;
    return result;
}

void ScrambleOrder(std::vector<qsizetype>& order, QRandomGenerator& generator)
{
    const qsizetype count = qsizetype(order.size());
    if (count < 2)
        return;
    for (int pass = 0; pass < 5; ++pass) {
        for (qsizetype j = 0; j < count; ++j) {
            const qsizetype k = qsizetype(generator.bounded(quint64(count)));
            std::swap(order[std::size_t(j)], order[std::size_t(k)]);
        }
    }
}

namespace {

qint64 SideCost(std::span<const qint16> times, const std::vector<qsizetype>& side, qint16 delta)
{
    qint64 sum = 0;
    for (const qsizetype p : side)
        sum += times[std::size_t(p)];
    return sum + (qint64(side.size()) - 1) * delta;
}

// Moves the chosen pool positions (indices into pool) out of pool into side, both in order.
void TakeChosen(std::vector<qsizetype>& pool, const std::vector<qsizetype>& chosen, std::vector<qsizetype>& side)
{
    std::vector<qsizetype> rest;
    rest.reserve(pool.size() - chosen.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (next < chosen.size() && chosen[next] == qsizetype(i)) {
            side.push_back(pool[i]);
            ++next;
        } else {
            rest.push_back(pool[i]);
        }
    }
    pool = std::move(rest);
}

TSideFill FillFromPool(qint64 target, std::span<const qint16> times, const std::vector<qsizetype>& pool, qint16 delta)
{
    std::vector<qint16> poolTimes;
    poolTimes.reserve(pool.size());
    for (const qsizetype p : pool)
        poolTimes.push_back(times[std::size_t(p)]);
    return FillSide(target, poolTimes, delta);
}

} // namespace

std::vector<qsizetype> OptimizeOrder(std::span<const qint16> times, qint16 delta, qint16 tapeLength,
                                     const TScrambleFunction& scramble)
{
    const qint64 count = qint64(times.size());
    std::vector<qsizetype> order(times.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    const qint64 total = std::accumulate(times.begin(), times.end(), qint64(0));
    const qint64 half1 = tapeLength / 2;
    const qint64 half2 = tapeLength - half1;

    std::vector<qsizetype> pool;
    std::vector<qsizetype> side1;
    std::vector<qsizetype> side2;
    // Without a search the side takes the whole pool. Returns the side's shortfall.
    auto fillSide = [&](qint64 half, bool search, std::vector<qsizetype>& side) {
        if (!search) {
            side = std::move(pool);
            pool.clear();
            return half - SideCost(times, side, delta);
        }
        const TSideFill fill = FillFromPool(half, times, pool, delta);
        TakeChosen(pool, fill.Chosen, side);
        return fill.Shortfall;
    };
    for (int attempt = 1;; ++attempt) {
        pool = order;
        side1.clear();
        side2.clear();
        qint64 shortfall = fillSide(half1, total + (count - 1) * delta > half1, side1);
        // The whole tape counts here, with one song on each side free of the adjustment.
        shortfall = fillSide(half2, shortfall == 0 && total + (count - 2) * delta > tapeLength, side2);
        if (shortfall == 0 || pool.empty() || attempt == MaxOptimizeAttempts)
            break;
        // Another exact fill of side 1 may leave side 2 something that works out.
        if (scramble)
            scramble(order);
    }
    std::vector<qsizetype> result;
    result.reserve(times.size());
    result.insert(result.end(), side1.begin(), side1.end());
    result.insert(result.end(), side2.begin(), side2.end());
    result.insert(result.end(), pool.begin(), pool.end());
    return result;
}
