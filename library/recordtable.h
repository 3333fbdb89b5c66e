// SPDX-License-Identifier: GPL-3.0-or-later
// Slot table behind one kind of handle (see records.h for the handle layout).
#pragma once

#include "internal.h"

#include <cstdint>
#include <new>
#include <vector>

namespace korv {

template <class Rec, uint32_t Kind> class RecordTable {
public:
    static constexpr uint32_t kSlotBits = 20;
    static constexpr uint32_t kGenerationBits = 10;
    static constexpr uint32_t kMaxSlots = 1u << kSlotBits;
    static constexpr uint32_t kGenerations = 1u << kGenerationBits;

    // A new zeroed record with a fresh handle; "Out of memory" when no slot is left.
    Rec* New()
    {
        uint32_t slot;
        if (freeHead < freeSlots.size()) {
            // Oldest freed slot first, so a stale handle stays invalid as long as possible.
            slot = freeSlots[freeHead++];
            if (freeHead == freeSlots.size()) {
                freeSlots.clear();
                freeHead = 0;
            } else if (freeHead >= 1024 && freeHead * 2 >= freeSlots.size()) {
                freeSlots.erase(freeSlots.begin(), freeSlots.begin() + static_cast<std::ptrdiff_t>(freeHead));
                freeHead = 0;
            }
        } else {
            if (slots.size() >= kMaxSlots)
                OutOfMemory();
            slot = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot());
        }
        Rec* r = new Rec();
        slots[slot].rec = r;
        r->handle = (Kind << 30) | (slots[slot].generation << kSlotBits) | slot;
        return r;
    }

    void Free(Rec* r)
    {
        if (!r)
            return;
        const uint32_t slot = r->handle & (kMaxSlots - 1);
        Slot& s = slots[slot];
        s.rec = nullptr;
        if (++s.generation < kGenerations)
            freeSlots.push_back(slot);
        // else: retired, so this handle value can never come back
        delete r;
    }

    Rec* Find(uint32_t h) const
    {
        if ((h >> 30) != Kind)
            return nullptr;
        const uint32_t slot = h & (kMaxSlots - 1);
        const uint32_t generation = (h >> kSlotBits) & (kGenerations - 1);
        if (slot >= slots.size())
            return nullptr;
        const Slot& s = slots[slot];
        return s.rec && s.generation == generation ? s.rec : nullptr;
    }

    // Gives back the table's own memory once every record is freed; the table stays usable.
    void Release()
    {
        std::vector<Slot>().swap(slots);
        std::vector<uint32_t>().swap(freeSlots);
        freeHead = 0;
    }

private:
    struct Slot {
        Rec* rec = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots;
    // Freed slots, oldest first from freeHead on (no allocation while empty).
    std::vector<uint32_t> freeSlots;
    size_t freeHead = 0;
};

// A table that is never destroyed, so that it is still there for whatever runs while the
// library is unloaded or the process ends; what it holds is given back by ReleaseTables().
template <class Table> class LastingTable {
public:
    LastingTable() { new (storage_) Table(); }
    Table& Get() { return *std::launder(reinterpret_cast<Table*>(storage_)); }

private:
    alignas(Table) unsigned char storage_[sizeof(Table)];
};

} // namespace korv
