// SPDX-License-Identifier: GPL-3.0-or-later
// The user-defined album fields: the 392-byte field-definition block and the album field
// model built on it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korv {

inline constexpr int kFieldNameSize = 21; // 20 characters
inline constexpr int kChoiceItemSize = 15; // 14 characters
inline constexpr int kChoiceItems = 10;
inline constexpr int kFieldBlockSize = 392;
inline constexpr int kMediaItems = 6;

// In-memory layout equals the file layout on a little-endian host; use the To/FromBytes
// functions below to read and write it portably.
struct FieldBlock {
    char choiceName[2][kFieldNameSize]; // offset 0, 21
    char textName[2][kFieldNameSize]; // offset 42, 63
    int16_t choiceCount[2]; // offset 84, 86: item count, 0 = not in use
    int16_t textInUse[2]; // offset 88, 90: 0 = not in use
    char choiceItem[2][kChoiceItems][kChoiceItemSize]; // offset 92, 242
};
static_assert(sizeof(FieldBlock) == kFieldBlockSize);
static_assert(offsetof(FieldBlock, choiceCount) == 84);
static_assert(offsetof(FieldBlock, textInUse) == 88);
static_assert(offsetof(FieldBlock, choiceItem) == 92);

// The block as stored in a music file (int16 little-endian), byte for byte.
void FieldBlockToBytes(const FieldBlock& block, unsigned char out[kFieldBlockSize]);
// Reads a stored block verbatim (texts are not re-terminated; readers of the names cut at
// the field size, so a block without terminators cannot overrun).
void FieldBlockFromBytes(FieldBlock& block, const unsigned char in[kFieldBlockSize]);

// The current definitions (part of the global state).
FieldBlock& Fields();

// Clean-up after the definitions change (after SETUSER*FIELDINFO, a version 2-4 load, a
// merge): choice fields without a name, items or first item and text fields without a name
// or in-use value are switched off, then CheckAlbumsAgainstFields().
void CleanUpFieldDefinitions();
// Only the album part of the clean-up: choice values above their field's item count become
// 0, texts of text fields not in use become empty.
void CheckAlbumsAgainstFields();

// Media item texts ("CD", "LP", ...); null outside 0-5.
const char* MediaItemText(int itemIndex);
// Item itemIndex (0-9) of user choice field which (1 or 2), as a NUL-terminated text of at
// most 14 characters (copied into buf of at least 15 bytes); empty outside 0-9.
void ChoiceItemText(int which, int itemIndex, char* buf, int bufSize);
// Number of user fields in use (0 to 4).
int UserFieldsInUse();

} // namespace korv
