#pragma once

#include <cstdint>

#include "ui/pregame/screens/character_slots.h"

// "char.bin" in the user folder: the current realm's ten slot records of 380
// bytes, little-endian, record after record, no header.

inline constexpr int kSlotFileRecordSize = 380;
inline constexpr int kSlotFileSize = kSlotFileRecordSize * kSlotsPerRealm;
inline constexpr const char* kSlotFileName = "char.bin";

// One record in the file's form.
void EncodeSlotRecord(const CharacterSlotRecord& record, std::uint8_t (&out)[kSlotFileRecordSize]);
// A record from the file's form; every text ends within its field.
void DecodeSlotRecord(const std::uint8_t (&in)[kSlotFileRecordSize], CharacterSlotRecord& record);

// Writes the realm's ten records; false when the file does not open or the
// realm is not 1-3.
bool WriteCharacterCache(int realm);
// Reads the realm's ten records over the slot table; a file that does not
// open, or whose size is not exactly ten records, leaves the table as it was
// (false).
bool ReadCharacterCache(int realm);
