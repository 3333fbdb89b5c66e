// SPDX-License-Identifier: GPL-3.0-or-later
// A doubly linked record list with a balanced index beside it.
//
// The records keep their prev/next links (walking the list is a pointer chase), and a treap
// over the same records in list order answers "the first record at or after here whose key
// is >= this key" and "the position of this record" in logarithmic time. This gives exactly
// the results of the linear walks the list operations are defined by (also on a list that is
// not sorted, as a music file from elsewhere may be), without making a database build
// quadratic. A record joins or leaves the index along its path to the root only.
//
// The list counts its neighbours whose keys descend; while there are none it is sorted, a
// search is a plain lower bound of one comparison per level, and the greatest key of each
// subtree is left unkept until the list is out of order again. Sequence numbers (positions)
// are renumbered lazily, on the first read after a change.
//
// Rec needs: Rec* prev; Rec* next; TreeLinks<Rec> tree; a key with compare(); int32_t seq.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korv {

template <class Rec> struct TreeLinks {
    Rec* left = nullptr;
    Rec* right = nullptr;
    Rec* parent = nullptr;
    Rec* maxRec = nullptr; // record with the greatest key in this subtree
    uint32_t priority = 0;
    int32_t size = 1;
};

template <class Rec> class OrderedList {
public:
    using Key = decltype(Rec::key);

    Rec* First() const { return head; }
    Rec* Last() const { return tail; }
    int32_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    // Whether every key is >= the one before it.
    bool Ascending() const { return descents == 0; }
    // Number of records reachable in the index (equals Count() unless the list is broken).
    int32_t IndexedCount() const { return Size(root); }

    // Inserts r before `at` (at the end when at is null). The new record hangs below its
    // neighbour in the list and rises by its priority: only the path to the root is touched.
    void InsertBefore(Rec* at, Rec* r)
    {
        r->tree = TreeLinks<Rec>();
        r->tree.priority = NextPriority();
        r->tree.maxRec = r;
        Rec* prevRec = at ? at->prev : tail;
        descents += Descends(prevRec, r) + Descends(r, at) - Descends(prevRec, at);
        maxValid = maxValid && descents > 0;
        // In list order r falls between prevRec and at, so it becomes the left child of `at`
        // when that is free, else the right child of prevRec (the rightmost of at's left side).
        if (!root) {
            root = r;
        } else if (at && !at->tree.left) {
            at->tree.left = r;
            r->tree.parent = at;
        } else {
            prevRec->tree.right = r;
            r->tree.parent = prevRec;
        }
        for (Rec* n = r->tree.parent; n; n = n->tree.parent) {
            ++n->tree.size;
            if (maxValid)
                n->tree.maxRec = Greater(n->tree.maxRec, r);
        }
        while (r->tree.parent && r->tree.parent->tree.priority < r->tree.priority)
            RotateUp(r);
        r->next = at;
        r->prev = prevRec;
        if (prevRec)
            prevRec->next = r;
        else
            head = r;
        if (at)
            at->prev = r;
        else
            tail = r;
        ++count;
        seqValid = false;
    }
    void Append(Rec* r) { InsertBefore(nullptr, r); }

    void Remove(Rec* r)
    {
        descents += Descends(r->prev, r->next) - Descends(r->prev, r) - Descends(r, r->next);
        const bool keepMax = maxValid && descents > 0;
        // Sink r until it has at most one child, then let that child take its place.
        while (r->tree.left && r->tree.right)
            RotateUp(r->tree.left->tree.priority > r->tree.right->tree.priority ? r->tree.left : r->tree.right);
        Rec* child = r->tree.left ? r->tree.left : r->tree.right;
        Rec* parent = r->tree.parent;
        if (child)
            child->tree.parent = parent;
        if (!parent)
            root = child;
        else if (parent->tree.left == r)
            parent->tree.left = child;
        else
            parent->tree.right = child;
        maxValid = keepMax;
        for (Rec* n = parent; n; n = n->tree.parent) {
            if (keepMax)
                Update(n);
            else
                --n->tree.size;
        }
        Unlink(r);
    }

    // Appends r without indexing it: a load appends every record and then indexes the list
    // once with IndexAll. Until then only walks of the list, Reset and IndexAll may be used.
    void AppendUnindexed(Rec* r)
    {
        r->tree = TreeLinks<Rec>();
        r->tree.priority = NextPriority();
        r->next = nullptr;
        r->prev = tail;
        if (tail)
            tail->next = r;
        else
            head = r;
        tail = r;
        ++count;
        seqValid = false;
    }
    // Indexes the list as it stands, its keys as they are now.
    void IndexAll() { Reindex(); }

    // Removes many records at once (an album's songs): each leaves the list, and the index is
    // then made anew in one walk, so the work grows with the list, not with the records times
    // the height of the index.
    template <class Range> void RemoveAll(const Range& recs)
    {
        for (Rec* r : recs)
            Unlink(r);
        Reindex(); // counts the descents anew too
    }

    // The first record, at or after `from` (from the head when null), whose key compares
    // >= key; null when there is none.
    Rec* FirstAtLeast(const Key& key, Rec* from = nullptr) const
    {
        if (descents == 0) {
            // Sorted: every record before one whose key is >= key is smaller.
            if (from && from->key.compare(key) >= 0)
                return from;
            return LowerBound(key);
        }
        if (!maxValid) {
            RebuildMax(root);
            maxValid = true;
        }
        const int32_t lo = from ? Rank(from) : 0;
        return Find(root, lo, key);
    }

    // Gives r, a record of this list, its new key.
    void ChangeKey(Rec* r, Key key)
    {
        descents -= Descends(r->prev, r) + Descends(r, r->next);
        r->key = std::move(key);
        descents += Descends(r->prev, r) + Descends(r, r->next);
        maxValid = maxValid && descents > 0;
        if (maxValid)
            for (Rec* n = r; n; n = n->tree.parent)
                Update(n);
    }

    // 0-based position of r in its list.
    static int32_t Rank(const Rec* r)
    {
        int32_t k = Size(r->tree.left);
        for (const Rec* n = r; n->tree.parent; n = n->tree.parent)
            if (n->tree.parent->tree.right == n)
                k += Size(n->tree.parent->tree.left) + 1;
        return k;
    }

    // The sequence number (position) of r; one walk renumbers the list after a change.
    int32_t Seq(Rec* r)
    {
        if (!seqValid)
            Renumber();
        return r->seq;
    }
    // Renumbers from 0 in list order and returns the number of records walked.
    int32_t Renumber()
    {
        int32_t i = 0;
        for (Rec* n = head; n; n = n->next)
            n->seq = i++;
        seqValid = true;
        return i;
    }

    // Forgets all records without touching them (their owner frees them).
    void Reset()
    {
        head = tail = root = nullptr;
        count = 0;
        descents = 0;
        maxValid = false;
        seqValid = true;
    }

private:
    static int32_t Size(const Rec* n) { return n ? n->tree.size : 0; }
    static int32_t Descends(const Rec* a, const Rec* b)
    {
        return a && b && a->key.compare(b->key) > 0 ? 1 : 0;
    }
    Rec* LowerBound(const Key& key) const
    {
        Rec* found = nullptr;
        for (Rec* n = root; n;) {
            if (n->key.compare(key) >= 0) {
                found = n;
                n = n->tree.left;
            } else {
                n = n->tree.right;
            }
        }
        return found;
    }
    static Rec* Greater(Rec* a, Rec* b)
    {
        if (!a)
            return b;
        if (!b)
            return a;
        return b->key.compare(a->key) > 0 ? b : a;
    }
    void Update(Rec* n) const
    {
        TreeLinks<Rec>& t = n->tree;
        t.size = 1 + Size(t.left) + Size(t.right);
        t.maxRec = n; // never null while in a list
        if (t.left) {
            t.left->tree.parent = n;
            if (maxValid)
                t.maxRec = Greater(t.left->tree.maxRec, t.maxRec);
        }
        if (t.right) {
            t.right->tree.parent = n;
            if (maxValid)
                t.maxRec = Greater(t.maxRec, t.right->tree.maxRec);
        }
    }
    static void RebuildMax(Rec* n)
    {
        if (!n)
            return;
        TreeLinks<Rec>& t = n->tree;
        RebuildMax(t.left);
        RebuildMax(t.right);
        t.maxRec = n;
        if (t.left)
            t.maxRec = Greater(t.left->tree.maxRec, t.maxRec);
        if (t.right)
            t.maxRec = Greater(t.maxRec, t.right->tree.maxRec);
    }
    // Takes r out of the list's links (its place in the index is the caller's business).
    void Unlink(Rec* r)
    {
        if (r->prev)
            r->prev->next = r->next;
        else
            head = r->next;
        if (r->next)
            r->next->prev = r->prev;
        else
            tail = r->prev;
        r->prev = r->next = nullptr;
        r->tree = TreeLinks<Rec>();
        --count;
        seqValid = false;
    }

    // Builds the index over the list as it stands: each record keeps its priority, and a
    // stack of the right edge places it in list order (a Cartesian tree). A record that
    // leaves the edge has its whole subtree below it, so its size is known then; the one walk
    // also counts the descents.
    void Reindex()
    {
        std::vector<Rec*> edge;
        auto finish = [](Rec* n) {
            n->tree.size = 1 + Size(n->tree.left) + Size(n->tree.right);
            n->tree.maxRec = n;
        };
        descents = 0;
        for (Rec* n = head; n; n = n->next) {
            descents += Descends(n->prev, n);
            Rec* below = nullptr;
            while (!edge.empty() && edge.back()->tree.priority < n->tree.priority) {
                below = edge.back();
                edge.pop_back();
                finish(below);
            }
            n->tree.left = below;
            n->tree.right = nullptr;
            n->tree.parent = edge.empty() ? nullptr : edge.back();
            if (below)
                below->tree.parent = n;
            if (!edge.empty())
                edge.back()->tree.right = n;
            edge.push_back(n);
        }
        root = edge.empty() ? nullptr : edge.front();
        while (!edge.empty()) {
            finish(edge.back());
            edge.pop_back();
        }
        maxValid = false;
    }

    // Lifts n above its parent, keeping the list order (an ordinary tree rotation).
    void RotateUp(Rec* n)
    {
        Rec* p = n->tree.parent;
        Rec* g = p->tree.parent;
        if (p->tree.left == n) {
            p->tree.left = n->tree.right;
            n->tree.right = p;
        } else {
            p->tree.right = n->tree.left;
            n->tree.left = p;
        }
        n->tree.parent = g;
        if (!g)
            root = n;
        else if (g->tree.left == p)
            g->tree.left = n;
        else
            g->tree.right = n;
        Update(p);
        Update(n);
    }
    static Rec* Find(Rec* n, int32_t lo, const Key& key)
    {
        while (n) {
            if (n->tree.maxRec->key.compare(key) < 0)
                return nullptr;
            const int32_t leftSize = Size(n->tree.left);
            if (lo < leftSize) {
                if (Rec* found = Find(n->tree.left, lo, key))
                    return found;
            }
            if (lo <= leftSize && n->key.compare(key) >= 0)
                return n;
            lo = lo > leftSize ? lo - leftSize - 1 : 0;
            n = n->tree.right;
        }
        return nullptr;
    }
    uint32_t NextPriority()
    {
        // xorshift32: the tree shape only affects speed, never results.
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return rng;
    }

    Rec* head = nullptr;
    Rec* tail = nullptr;
    Rec* root = nullptr;
    int32_t count = 0;
    int32_t descents = 0; // neighbours whose keys descend
    // Whether every subtree's maxRec is its greatest key (kept only while out of order).
    mutable bool maxValid = false;
    bool seqValid = true;
    uint32_t rng = 0x9E3779B9u;
};

} // namespace korv
