// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Sections and keys of "Korvand.ini" that the CD player reads and writes.
namespace CDSettings {
// The player window's placement.
inline QString CDPlayerSection() { return QStringLiteral("CDPlayer"); }
} // namespace CDSettings
