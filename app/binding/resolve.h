// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderdb.h"

#include <cstring>

// Stores the address of a named export in a typed function pointer; EMissingMethod
// when the library lacks it. (A data pointer is copied into a function pointer, as the
// dynamic loader's interface requires.)
template <class F>
void ResolveInto(const TKorvanderDB& db, F& function, const char* exportName)
{
    static_assert(sizeof(F) == sizeof(void*));
    void* address = db.ResolveEntryPoint(exportName);
    std::memcpy(&function, &address, sizeof address);
}
