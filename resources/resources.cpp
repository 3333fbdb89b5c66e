// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the compiled-in pictures, cursor and help pages; see resources/CMakeLists.txt.
