// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the tests that link the binding.
#include "korvanderdb.h"

#include <memory>

// An empty database under the given component name, on whichever library is set.
inline std::unique_ptr<TKorvanderDB> NewTestDatabase(const QString& name = QStringLiteral("KorvanderDB1"))
{
    auto db = std::make_unique<TKorvanderDB>();
    db->SetName(name);
    db->NewDatabase();
    return db;
}
