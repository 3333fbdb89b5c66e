// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRandomGenerator>
#include <QtGlobal>

#include <functional>
#include <span>
#include <utility>
#include <vector>

// The search behind Optimize, on plain song times so that it can be checked on its own.
//
// A side's cost is the sum of its songs' times plus delta for every song after the first.
// FillSide finds the same songs as a depth-first search that takes each song of the pool,
// in pool order, first on the side and only then without it, and stops at the first
// exact fill: the earliest songs of the pool win. Instead of walking that tree (which is
// exponential when no exact fill exists) it first builds, from the end of the pool, the
// table of which remaining capacities the rest of the pool can still fill exactly, then
// walks the pool once keeping a song exactly when the table says the rest still works
// out. Work grows with the number of songs times the capacity.

// Songs tried per run of Optimize: a shuffle gives side 2 another chance.
constexpr int MaxOptimizeAttempts = 10;

struct TSideFill {
    // 0 when the side is filled to the second; otherwise the target (nothing chosen).
    qint64 Shortfall = 0;
    // Pool positions chosen for the side, in pool order.
    std::vector<qsizetype> Chosen;
};

// times: the pool in order. A negative target cannot be filled; a target of 0 is filled
// by no songs. Gives up (as an unfilled side) only when the table would need more than
// a few hundred megabytes, which song times of real tapes never come near.
TSideFill FillSide(qint64 target, std::span<const qint16> times, qint16 delta);

// Shuffles order in place: five passes, each swapping every position with a random one.
void ScrambleOrder(std::vector<qsizetype>& order, QRandomGenerator& generator);

using TScrambleFunction = std::function<void(std::vector<qsizetype>& order)>;

// The whole of Optimize on the times of the arrangement's songs in their current order:
// fill side 1 (capacity tapeLength div 2) exactly, then side 2 (the rest of the tape);
// when side 1 works out but side 2 does not, shuffle and try again, at most
// MaxOptimizeAttempts times. Returns the new order as positions into times: side 1,
// side 2, then what is left over. scramble shuffles the current order (as positions).
std::vector<qsizetype> OptimizeOrder(std::span<const qint16> times, qint16 delta, qint16 tapeLength,
                                     const TScrambleFunction& scramble);
