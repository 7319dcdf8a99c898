/*
 * Stores one realm's character slots in a fixed byte layout and loads them back. Writing encodes
 * each record from CharacterSlots into a block and appends it; reading takes the whole file into
 * memory, checks its length, and then decodes block after block into the table. Encoding and
 * decoding must agree on every offset, since nothing in the file tells one layout from another.
 * Multi-byte numbers pass through the Put and Get helpers, which fix the byte order whatever the
 * machine uses.
 */
#include "ui/pregame/slots/slot_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "ui/pregame/slots/slot_appearance.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kNameField = 20;
constexpr int kLocationField = 32;

struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed open does not reach fclose,
    // while every early return closes an open file.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

void Put16(std::uint8_t* at, unsigned value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    // The low half goes first: 0x12345678 becomes the bytes 78 56 34 12.
    Put16(at, value & 0xFFFFu);
    Put16(at + 2, value >> 16);
}

unsigned Get16(const std::uint8_t* at) { return at[0] | static_cast<unsigned>(at[1]) << 8; }

std::uint32_t Get32(const std::uint8_t* at) { return Get16(at) | static_cast<std::uint32_t>(Get16(at + 2)) << 16; }

// The text cut to what the field holds with its terminator.
void PutText(std::uint8_t* at, int field, const char* text) {
    // At most field - 1 characters are copied, 19 for the name, and no terminator is written: the
    // block must already be zeroed, as EncodeSlotRecord does.
    const std::size_t length = strnlen(text, static_cast<std::size_t>(field - 1));
    std::memcpy(at, text, length);
}

void GetText(const std::uint8_t* at, int field, char* out, std::size_t outSize) {
    // A field without a terminator yields field - 1 characters instead of running into the next
    // field. The text is then cut to outSize - 1 and the rest of out is zeroed, so outSize must be
    // at least 1.
    const std::size_t length = strnlen(reinterpret_cast<const char*>(at), static_cast<std::size_t>(field - 1));
    const std::size_t kept = length < outSize - 1 ? length : outSize - 1;
    std::memcpy(out, at, kept);
    std::memset(out + kept, 0, outSize - kept);
}

// Restores the sign that Get16 does not carry: -3 is stored as 0xFFFD, read as 65533, and turned
// back into -3 here.
int Signed16(unsigned value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

}  // namespace

void EncodeSlotRecord(const CharacterSlotRecord& record, std::uint8_t (&out)[kSlotFileRecordSize]) {
    // Zeroing first ends the text fields and gives the gaps, such as bytes 0-3 and 220-243, a
    // fixed value.
    std::memset(out, 0, sizeof out);
    PutText(out + 4, kNameField, record.name);
    std::memcpy(out + 24, record.statBytes, sizeof record.statBytes);
    // Rows start 12 bytes apart, at 36, 48 and 60, so kStatRowLength must not exceed 12 or the
    // last row would run into the class at 72.
    for (int row = 0; row < 3; ++row) std::memcpy(out + 36 + 12 * row, record.statRows[row], kStatRowLength);
    out[72] = record.classId;
    out[73] = record.level;
    out[74] = record.modelValueA;
    out[75] = record.gender;
    Put16(out + 76, record.model);
    out[78] = record.value122;
    out[79] = record.modelValueB;
    out[80] = record.race;
    out[81] = record.raceFlag;
    Put32(out + 84, static_cast<std::uint32_t>(record.value128));
    for (int i = 0; i < kWideStats; ++i) Put16(out + 88 + 2 * i, record.wideStats[i]);
    PutText(out + 172, kLocationField, record.zoneName);
    std::memcpy(out + 204, record.secondText, strnlen(record.secondText, kSecondTextSize - 1));
    for (int i = 0; i < 4; ++i) Put16(out + 212 + 2 * i, record.values172[i]);
    for (int i = 0; i < 16; ++i) Put32(out + 244 + 4 * i, record.wornModels[i]);
    out[308] = record.values180[0];
    out[309] = record.values180[1];
    Put16(out + 310, record.region);
    Put16(out + 312, record.realm);
    Put16(out + 314, record.tutorial);
    // The value takes 16 bits in the file, but decoding keeps only the low eight.
    Put16(out + 316, record.values180[2]);
    out[318] = record.appearanceSet;
    // Through the flat indexes the size lands at 328 and, in the next loop, the hair style at 342,
    // directly behind the values from the appearance array.
    for (int i = 0; i < kAppearanceA; ++i) Put16(out + 320 + 2 * i, static_cast<unsigned>(SlotAppearanceA(record, i)));
    for (int i = 0; i < kAppearanceB; ++i) Put16(out + 330 + 2 * i, static_cast<unsigned>(SlotAppearanceB(record, i)));
    std::memcpy(out + 344, record.colours, sizeof record.colours);
    out[347] = record.class58;
    out[348] = record.flagA;
    out[349] = record.flagB;
    Put16(out + 350, record.savedModel);
    out[352] = record.savedVariant;
    for (int i = 0; i < kAppearanceA; ++i) Put16(out + 354 + 2 * i, static_cast<unsigned>(record.savedA[i]));
    for (int i = 0; i < kAppearanceB; ++i) Put16(out + 364 + 2 * i, static_cast<unsigned>(record.savedB[i]));
}

void DecodeSlotRecord(const std::uint8_t (&in)[kSlotFileRecordSize], CharacterSlotRecord& record) {
    // Fields the file does not hold fall back to their defaults instead of keeping what the slot
    // had before.
    record = CharacterSlotRecord{};
    GetText(in + 4, kNameField, record.name, sizeof record.name);
    std::memcpy(record.statBytes, in + 24, sizeof record.statBytes);
    for (int row = 0; row < 3; ++row) std::memcpy(record.statRows[row], in + 36 + 12 * row, kStatRowLength);
    record.classId = in[72];
    record.level = in[73];
    record.modelValueA = in[74];
    record.gender = in[75];
    record.model = static_cast<std::uint16_t>(Get16(in + 76));
    record.value122 = in[78];
    record.modelValueB = in[79];
    record.race = in[80];
    record.raceFlag = in[81];
    record.value128 = static_cast<std::int32_t>(Get32(in + 84));
    for (int i = 0; i < kWideStats; ++i) record.wideStats[i] = static_cast<std::uint16_t>(Get16(in + 88 + 2 * i));
    GetText(in + 172, kLocationField, record.zoneName, sizeof record.zoneName);
    GetText(in + 204, kSecondTextSize, record.secondText, sizeof record.secondText);
    for (int i = 0; i < 4; ++i) record.values172[i] = static_cast<std::uint16_t>(Get16(in + 212 + 2 * i));
    for (int i = 0; i < 16; ++i) record.wornModels[i] = Get32(in + 244 + 4 * i);
    record.values180[0] = in[308];
    record.values180[1] = in[309];
    record.region = static_cast<std::uint16_t>(Get16(in + 310));
    record.realm = static_cast<std::uint16_t>(Get16(in + 312));
    record.tutorial = static_cast<std::uint16_t>(Get16(in + 314));
    record.values180[2] = static_cast<std::uint8_t>(Get16(in + 316));
    record.appearanceSet = in[318];
    // The file has room for 16 bits, but the setters narrow every value except the hair style to
    // eight.
    for (int i = 0; i < kAppearanceA; ++i) SetSlotAppearanceA(record, i, Signed16(Get16(in + 320 + 2 * i)));
    for (int i = 0; i < kAppearanceB; ++i) SetSlotAppearanceB(record, i, Signed16(Get16(in + 330 + 2 * i)));
    std::memcpy(record.colours, in + 344, sizeof record.colours);
    record.class58 = in[347];
    record.flagA = in[348];
    record.flagB = in[349];
    record.savedModel = static_cast<std::uint16_t>(Get16(in + 350));
    record.savedVariant = in[352];
    for (int i = 0; i < kAppearanceA; ++i) record.savedA[i] = static_cast<std::int16_t>(Get16(in + 354 + 2 * i));
    for (int i = 0; i < kAppearanceB; ++i) record.savedB[i] = static_cast<std::int16_t>(Get16(in + 364 + 2 * i));
}

bool WriteCharacterCache(int realm) {
    if (realm < 1 || realm > 3) return false;
    // This mode empties an existing file at once, so a write that fails later leaves a short file,
    // which ReadCharacterCache refuses by its size.
    FileHandle file(OpenUserFile(kSlotFileName, "w+b", kUserFolder));
    if (!file) return false;
    const int base = RealmSlotBase(realm);
    std::uint8_t bytes[kSlotFileRecordSize];
    for (int i = 0; i < kSlotsPerRealm; ++i) {
        EncodeSlotRecord(CharacterSlots[base + i], bytes);
        if (std::fwrite(bytes, 1, sizeof bytes, file.get()) != sizeof bytes) return false;
    }
    return true;
}

bool ReadCharacterCache(int realm) {
    if (realm < 1 || realm > 3) return false;
    FileHandle file(OpenUserFile(kSlotFileName, "r+b", kUserFolder));
    if (!file) return false;
    // The extra byte exposes a file that is too long: it reads as 3801 bytes instead of 3800 and
    // is refused. The check comes before any decoding, so a bad file cannot leave the table half
    // filled.
    std::uint8_t bytes[kSlotFileSize + 1];
    if (std::fread(bytes, 1, sizeof bytes, file.get()) != static_cast<std::size_t>(kSlotFileSize)) return false;
    const int base = RealmSlotBase(realm);
    for (int i = 0; i < kSlotsPerRealm; ++i) {
        // The cast views the bytes at this offset as one whole record, the array type
        // DecodeSlotRecord takes; record 3 starts at byte 1140.
        DecodeSlotRecord(*reinterpret_cast<const std::uint8_t(*)[kSlotFileRecordSize]>(bytes + i * kSlotFileRecordSize),
                         CharacterSlots[base + i]);
    }
    return true;
}
