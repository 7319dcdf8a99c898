#pragma once

#include <cstdint>

class MessageWriter;
struct CharacterSlotRecord;

// One 184-byte character entry of the character list message, at offset of
// the writer, filled from a slot record in the client's own (little-endian)
// order. The delete flag or state byte that chose the entry's operation is
// cleared.
inline constexpr int kCharacterEntrySize = 184;
void WriteCharacterEntry(MessageWriter& writer, int offset, CharacterSlotRecord& record, std::uint32_t value);
