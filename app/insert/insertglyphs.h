// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// Toolbar glyphs of the insert window, drawn in code so they stay sharp at any scale.
namespace InsertGlyphs {
enum TGlyph { Optimize, Randomize, Print, LayoutVUp, LayoutVDown, LayoutHUp, LayoutHDown, Background, Mark };
QIcon Icon(TGlyph glyph);
} // namespace InsertGlyphs
