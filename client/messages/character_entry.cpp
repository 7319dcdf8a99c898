/*
 * Packs a character slot record into the fixed entry layout of the list messages and converts the
 * size codes used in it. WriteCharacterEntry drives the packing and takes the operation, race,
 * model and appearance fields from the helpers above it. SizeCode and SizeOfCode are inverses for
 * sizes -8 to 7, so a change to one needs the same change in the other.
 */
#include "client/messages/character_entry.h"

#include "client/protocol/message_writer.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

enum EntryOperation : unsigned { kKeep = 1, kStateTwo = 2, kDelete = 3 };

constexpr int kNameSize = 24;
constexpr int kZoneNameSize = 72;
constexpr int kHighRace = 16;

// Reading the operation also consumes it, so writing the same slot again gives kKeep. Delete is
// tested first: if both marks are set, the state stays in the record and is reported by the next
// write.
unsigned TakeOperation(CharacterSlotRecord& record) {
    if (record.deleteFlag != 0) {
        record.deleteFlag = 0;
        return kDelete;
    }
    if (record.state == kStateTwo) {
        record.state = 0;
        return kStateTwo;
    }
    return kKeep;
}

// Race 17, gender 1 and no flag give 0x51: low four bits 1, 0x10 for the gender and 0x40 because
// the race is 16 or more.
unsigned RaceByte(const CharacterSlotRecord& record) {
    return (record.race & 0x0Fu) | (record.race >= kHighRace ? 0x40u : 0u) | (record.gender & 3u) << 4 |
           (record.raceFlag != 0 ? 0x80u : 0u);
}

// Model takes bits 0 to 10, modelValueA bits 11 and 12, modelValueB bits 13 to 15. Model 0x123
// with 2 and 5 gives 0xB123.
unsigned ModelWord(const CharacterSlotRecord& record) {
    return (record.model & 0x7FFu) | (record.modelValueA & 3u) << 11 | (record.modelValueB & 7u) << 13;
}

void WriteAppearance(MessageWriter& writer, int offset, const CharacterSlotRecord& record) {
    int value = 0;
    for (const int byte : kAppearancePairBytes) {
        // The values are taken in order, two per byte: 3 followed by 10 is stored as 0xA3.
        const unsigned low = static_cast<unsigned>(record.appearance[value++]) & 0x0Fu;
        const unsigned high = static_cast<unsigned>(record.appearance[value++]) & 0x0Fu;
        writer.U8(offset + byte, low | high << 4);
    }
    writer.U8(offset + kColourBytes[0], record.colours[0]);
    writer.U8(offset + kSizeCodeByte, SizeCode(record.size) << 4);
}

}  // namespace

int SignedNibble(unsigned nibble) {
    // The mask lets callers pass a wider value; of the kept bits, 7 stays 7, 8 becomes -8 and 15
    // becomes -1.
    nibble &= 0x0Fu;
    return nibble >= 8 ? static_cast<int>(nibble) - 16 : static_cast<int>(nibble);
}

unsigned SizeCode(int size) {
    if (size == kUsualSize) {
        return 0;
    }
    // Size 3 becomes 4, which is free because the usual size 4 is sent as 0. Size 5 stays 5 and -1
    // becomes 15.
    return size >= 0 && size < kUsualSize ? static_cast<unsigned>(size) + 1u : static_cast<unsigned>(size) & 0x0Fu;
}

int SizeOfCode(unsigned code) {
    const int value = SignedNibble(code);
    if (value == 0) {
        return kUsualSize;
    }
    return value <= kUsualSize && value > 0 ? value - 1 : value;
}

void WriteCharacterEntry(MessageWriter& writer, int offset, CharacterSlotRecord& record, std::uint32_t value) {
    writer.Text(offset, kNameSize, record.name);
    writer.U8(offset + 24, TakeOperation(record));
    WriteAppearance(writer, offset, record);
    // This value is stored high byte first, unlike the multi-byte fields written below it.
    writer.U32Big(offset + 43, value);
    writer.Text(offset + 48, kZoneNameSize, record.zoneName);
    writer.U8(offset + 120, record.level);
    writer.U8(offset + 121, record.classId);
    writer.U8(offset + 122, record.value122);
    writer.U8(offset + 123, RaceByte(record));
    writer.U16Little(offset + 124, ModelWord(record));
    writer.U16Little(offset + 126, record.region);
    writer.U32Little(offset + 128, static_cast<std::uint32_t>(record.value128));
    writer.Bytes(offset + 132, record.statBytes, sizeof(record.statBytes));
    for (int i = 0; i < 16; ++i) {
        // The sixteen words fill bytes 140 to 171, right up to the four words at 172.
        writer.U16Little(offset + 140 + 2 * i, record.wornModels[i] & 0xFFFF);
    }
    for (int i = 0; i < 4; ++i) {
        writer.U16Little(offset + 172 + 2 * i, record.values172[i]);
    }
    writer.Bytes(offset + 180, record.values180, sizeof(record.values180));
}
