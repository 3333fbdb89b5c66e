// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Sections and keys of "Korvand.ini" that window placement, the last file, the splash and
// the notices read and write.
namespace ProgramSettings {
inline QString FileListSection() { return QStringLiteral("FileList"); }
inline QString AutoLoadKey() { return QStringLiteral("AutoLoad"); }

// The keys of a window's placement, in the order they are written; each window names its
// own section.
inline constexpr const char* PlacementKeys[10] = {
    "PlaceFlags",   "PlaceShowCmd",  "PlaceMinPosX",  "PlaceMinPosY",  "PlaceMaxPosX",
    "PlaceMaxPosY", "PlaceNormPosL", "PlaceNormPosT", "PlaceNormPosR", "PlaceNormPosB",
};

inline QString BrandSection() { return QStringLiteral("Brand"); }
inline QString CaptionKey() { return QStringLiteral("Caption"); }
inline QString BitmapKey() { return QStringLiteral("Bitmap"); }

inline QString ColorNoticeSection() { return QStringLiteral("ColorNotice"); }
inline QString DoNotDisplayKey() { return QStringLiteral("DoNotDisplay"); }
} // namespace ProgramSettings
