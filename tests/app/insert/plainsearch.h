// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reference the fast search of the arrangement is checked and measured against, kept
// apart from the program's code so that a mistake there cannot hide here.
#include <QtGlobal>

#include <cstddef>
#include <deque>
#include <vector>

// The depth-first search exactly as the arrangement's rule describes it: each song of
// the pool, in order, first on the side and only then without it; the first exact fill wins.
struct TPlainSearch {
    const std::vector<qint16>& Times;
    qint16 Delta;

    void FillSide(qint64 target, std::deque<qsizetype>& pool, std::vector<qsizetype>& side, qint64& shortfall)
    {
        shortfall = target;
        if (target == 0 || pool.empty())
            return;
        const qsizetype s = pool.front();
        pool.pop_front();
        qint64 rest = target - Times[std::size_t(s)];
        if (!side.empty())
            rest -= Delta;
        if (rest >= 0) {
            side.push_back(s);
            FillSide(rest, pool, side, shortfall);
            if (shortfall == 0)
                return;
            side.pop_back();
        }
        FillSide(target, pool, side, shortfall);
        pool.push_front(s);
    }
};
