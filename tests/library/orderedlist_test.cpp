// SPDX-License-Identifier: GPL-3.0-or-later
// The record lists' index against a plain list: random insertions, removals (one by one and
// many at once) and key changes, in lists kept sorted and in lists put out of order, must
// give the positions and searches of a literal walk.
#include "../../library/orderedlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Rec {
    Rec* prev = nullptr;
    Rec* next = nullptr;
    korv::TreeLinks<Rec> tree;
    std::wstring key;
    int32_t seq = 0;
};

using List = korv::OrderedList<Rec>;

// The walk the index stands for.
Rec* WalkFirstAtLeast(const std::list<Rec*>& model, const std::wstring& key, Rec* from)
{
    auto it = from ? std::find(model.begin(), model.end(), from) : model.begin();
    for (; it != model.end(); ++it)
        if ((*it)->key.compare(key) >= 0)
            return *it;
    return nullptr;
}

void ExpectSameAsModel(List& list, const std::list<Rec*>& model, std::mt19937& rng, const std::wstring& alphabet)
{
    ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size()));
    ASSERT_EQ(list.IndexedCount(), list.Count());
    int32_t i = 0;
    const Rec* before = nullptr;
    bool ascending = true;
    for (Rec* r : model) {
        ASSERT_EQ(list.Rank(r), i) << "position " << i;
        ASSERT_EQ(list.Seq(r), i);
        ASSERT_EQ(r->prev, before);
        if (before && before->key.compare(r->key) > 0)
            ascending = false;
        before = r;
        ++i;
    }
    EXPECT_EQ(list.Ascending(), ascending);
    EXPECT_EQ(list.First(), model.empty() ? nullptr : model.front());
    EXPECT_EQ(list.Last(), model.empty() ? nullptr : model.back());
    std::vector<Rec*> recs(model.begin(), model.end());
    for (int k = 0; k < 20; ++k) {
        std::wstring key(1 + rng() % 2, L' ');
        for (wchar_t& c : key)
            c = alphabet[rng() % alphabet.size()];
        Rec* from = recs.empty() || rng() % 3 == 0 ? nullptr : recs[rng() % recs.size()];
        ASSERT_EQ(list.FirstAtLeast(key, from), WalkFirstAtLeast(model, key, from));
    }
}

class OrderedListTest : public ::testing::TestWithParam<unsigned> { };

TEST_P(OrderedListTest, RandomChangesMatchTheWalk)
{
    std::mt19937 rng(GetParam());
    const std::wstring alphabet = L"abcdef";
    auto randomKey = [&] {
        std::wstring key(1 + rng() % 2, L' ');
        for (wchar_t& c : key)
            c = alphabet[rng() % alphabet.size()];
        return key;
    };
    std::vector<std::unique_ptr<Rec>> owned;
    List list;
    std::list<Rec*> model;
    // Phases: sorted insertions (the database's own), then random places and key changes
    // (a file from another collation, a renamed record), then sorted again after removals.
    for (int phase = 0; phase < 3; ++phase) {
        for (int step = 0; step < 400; ++step) {
            const unsigned op = rng() % 10;
            if (op < 5 || model.empty()) {
                owned.push_back(std::make_unique<Rec>());
                Rec* r = owned.back().get();
                r->key = randomKey();
                Rec* at = nullptr;
                if (phase == 1) {
                    const size_t place = rng() % (model.size() + 1);
                    at = place == model.size() ? nullptr : *std::next(model.begin(), static_cast<long>(place));
                } else {
                    at = WalkFirstAtLeast(model, r->key, nullptr);
                }
                list.InsertBefore(at, r);
                model.insert(at ? std::find(model.begin(), model.end(), at) : model.end(), r);
            } else if (op == 8 && step % 5 == 0) {
                // Many at once, as an album's songs leave: every third record, in no order.
                std::vector<Rec*> gone;
                int k = 0;
                for (auto it = model.begin(); it != model.end(); ++k)
                    if (k % 3 == static_cast<int>(rng() % 3)) {
                        gone.push_back(*it);
                        it = model.erase(it);
                    } else {
                        ++it;
                    }
                std::shuffle(gone.begin(), gone.end(), rng);
                list.RemoveAll(gone);
                for (Rec* r : gone) {
                    EXPECT_EQ(r->next, nullptr);
                    for (auto& o : owned)
                        if (o.get() == r)
                            o.reset();
                }
            } else if (op < 8 || phase == 2) {
                auto it = std::next(model.begin(), static_cast<long>(rng() % model.size()));
                Rec* gone = *it;
                list.Remove(gone);
                EXPECT_EQ(gone->prev, nullptr);
                model.erase(it);
                // Freed at once, so that an index still pointing at it is caught (sanitizers).
                for (auto& r : owned)
                    if (r.get() == gone)
                        r.reset();
            } else {
                Rec* r = *std::next(model.begin(), static_cast<long>(rng() % model.size()));
                list.ChangeKey(r, randomKey());
            }
            if (step % 37 == 0)
                ExpectSameAsModel(list, model, rng, alphabet);
            if (HasFatalFailure())
                return;
        }
        ExpectSameAsModel(list, model, rng, alphabet);
        if (phase == 1) {
            // Sort the survivors by their keys again, as a load does after a locale change.
            std::vector<Rec*> recs(model.begin(), model.end());
            std::stable_sort(recs.begin(), recs.end(), [](Rec* a, Rec* b) { return a->key.compare(b->key) < 0; });
            list.Reset();
            for (Rec* r : recs)
                list.Append(r);
            model.assign(recs.begin(), recs.end());
            EXPECT_TRUE(list.Ascending());
            ExpectSameAsModel(list, model, rng, alphabet);
        }
    }
    while (!model.empty()) {
        list.Remove(model.front());
        model.pop_front();
    }
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.IndexedCount(), 0);
    EXPECT_EQ(list.First(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, OrderedListTest, ::testing::Range(1u, 7u));

} // namespace
