#pragma once

#include "client/protocol/payload_reader.h"
#include "game/state/records/item_record.h"

// The service's variable-length item record (multi-byte values most
// significant byte first):
//   0..4 values 1..5, 5 value 6 (16 bits), 7..10 values 7..10,
//   11 object row (16 bits), 13 value 11, 14 the pet's model (16 bits),
//   16 flags (bit 0 alternate model, bit 3 and bit 4 an effect block
//   follows), the effect blocks {id (16 bits), length, text}, the count,
//   then the name's length and the name.
inline constexpr int kItemWireFixedSize = 17;
inline constexpr int kItemWirePetModel = 14;

// Reads the record at offset into record. Texts longer than the record's
// fields are cut; the reading still steps over their full length. Returns
// the bytes consumed, or -1 when the record runs past the payload (record
// is then unspecified).
int ParseItemRecord(PayloadReader& reader, int offset, ItemRecord& record);
