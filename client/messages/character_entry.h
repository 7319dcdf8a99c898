#pragma once

#include <cstdint>

class MessageWriter;
struct CharacterSlotRecord;

// One 184-byte character entry of the character list messages (server code
// 253, client code 255).
inline constexpr int kCharacterEntrySize = 184;

// Where an entry keeps the appearance: ten 4-bit values in the nibble pairs
// of these bytes (low nibble first), the three colour bytes, and the size
// code in the high nibble of kSizeCodeByte.
inline constexpr int kAppearancePairBytes[] = {25, 26, 27, 29, 30};
inline constexpr int kColourBytes[] = {28, 31, 32};
inline constexpr int kSizeCodeByte = 34;

// The signed value of a 4-bit field (-8..7).
int SignedNibble(unsigned nibble);
// The size code of the entry: 0 for the usual size 4, size + 1 for sizes 0
// to 3, otherwise the size's own 4 bits.
unsigned SizeCode(int size);
// The size a code stands for: 0 gives 4, 1..4 give 0..3, other codes their
// signed value.
int SizeOfCode(unsigned code);

// Writes the entry at offset of the writer from a slot record, in the
// client's own (little-endian) order. The delete flag or state byte that
// chose the entry's operation is cleared.
void WriteCharacterEntry(MessageWriter& writer, int offset, CharacterSlotRecord& record, std::uint32_t value);
