// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The built-in "Musical Staff" background: a pale staff with a clef and a few notes,
// light enough for song titles printed over it to stay readable.
QImage MusicalStaffPicture();
