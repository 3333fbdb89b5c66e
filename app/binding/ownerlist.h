// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <memory>
#include <utility>

// A list of objects that it owns: destroying the list (or clearing it) destroys every item
// still in it. Taking an item out with Extract() or Take() is how a caller keeps one object.
// Movable, not copyable, so a returned list has exactly one owner.
template <class T>
class TOwnerList {
public:
    using const_iterator = typename QList<T*>::const_iterator;

    TOwnerList() = default;
    explicit TOwnerList(qsizetype capacity) { FItems.reserve(capacity > 0 ? capacity : 0); }
    ~TOwnerList() { Clear(); }

    TOwnerList(const TOwnerList&) = delete;
    TOwnerList& operator=(const TOwnerList&) = delete;
    TOwnerList(TOwnerList&& other) noexcept : FItems(std::exchange(other.FItems, {})) {}
    TOwnerList& operator=(TOwnerList&& other) noexcept
    {
        if (this != &other) {
            Clear();
            FItems = std::exchange(other.FItems, {});
        }
        return *this;
    }

    qsizetype Count() const { return FItems.size(); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    T* Items(qsizetype index) const { return FItems.at(index); }
    T* operator[](qsizetype index) const { return FItems.at(index); }
    T* First() const { return FItems.isEmpty() ? nullptr : FItems.first(); }
    T* Last() const { return FItems.isEmpty() ? nullptr : FItems.last(); }
    qsizetype IndexOf(const T* item) const { return FItems.indexOf(const_cast<T*>(item)); }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }

    // The list takes ownership of item (nullptr is ignored).
    void Add(T* item)
    {
        if (item)
            FItems.append(item);
    }
    void Add(std::unique_ptr<T> item) { Add(item.release()); }
    void Insert(qsizetype index, T* item)
    {
        if (item)
            FItems.insert(index, item);
    }
    // Moves an item to another place, as the list of a grid reorders its rows.
    void Move(qsizetype from, qsizetype to) { FItems.move(from, to); }

    // Removes the item at index without destroying it; the caller owns it now.
    T* Extract(qsizetype index) { return FItems.takeAt(index); }
    std::unique_ptr<T> Take(qsizetype index) { return std::unique_ptr<T>(FItems.takeAt(index)); }
    // Removes and destroys the item at index.
    void Delete(qsizetype index) { Destroy(FItems.takeAt(index)); }
    void Clear()
    {
        // Taken out first so that an item's destructor never sees itself in the list.
        QList<T*> items = std::exchange(FItems, {});
        for (T* item : items)
            Destroy(item);
    }

    const_iterator begin() const { return FItems.cbegin(); }
    const_iterator end() const { return FItems.cend(); }

private:
    static void Destroy(T* item)
    {
        static_assert(sizeof(T) > 0, "TOwnerList needs the complete item type to destroy it");
        delete item;
    }

    QList<T*> FItems;
};
