/*
 * Turns the payload of a character list into the slot records of the chosen realm, or into an
 * error screen when the first entry carries the lockout mark. StoreCharacterList bounds the number
 * of entries, StoreEntry unpacks each one into CharacterSlots and the slot status, and
 * CompleteWithDefaults then fills in a missing model or appearance. If at least one slot was
 * corrected, the realm's list is sent back once, after the last entry is stored.
 */
#include "client/handlers/character_list.h"

#include <cstdio>

#include "client/handlers/error_screen_call.h"
#include "client/messages/character_entry.h"
#include "client/messages/character_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/screens/race_models.h"
#include "util/string_table.h"

namespace {

// Counted from the start of the first entry, where an ordinary entry has its level; a value of 200
// there makes the payload a lockout notice.
constexpr int kLockoutMarkOffset = 120;
constexpr int kLockoutMinutesOffset = 128;
constexpr std::uint8_t kLockoutMark = 200;
constexpr int kAlternateFlag = 1 << 16;
// The value the corrected list is sent back with.
constexpr std::uint32_t kDefaultsMarker = 0x456789AB;
constexpr std::uint8_t kAppearanceFromModel = 1;
constexpr std::uint8_t kDefaultedAppearance = 2;
constexpr std::uint8_t kMaxColour = 8;

// An assignment outside 1 to 3 falls back to realm 1, so the slot index computed from it can't be
// negative or pass the third realm.
int ChosenRealm() {
    const LoginExchange& exchange = Replies().login;
    return exchange.realmAssignment >= 1 && exchange.realmAssignment <= 3 ? exchange.realmAssignment : 1;
}

// A race without a model takes its race's default model; a slot whose
// appearance comes from its model derives it again. True when either
// corrected the slot.
bool CompleteWithDefaults(int slot) {
    CharacterSlotRecord& record = CharacterSlots[slot];
    bool corrected = false;
    // The model is filled in before the appearance check, so DeriveSlotAppearance runs with the
    // model already set. A flagB of 0 becomes 2 here and skips that derivation, while a flagB of 1
    // is kept and goes through it.
    if (record.race != 0 && record.model == 0) {
        record.model = static_cast<std::uint16_t>(RaceDefaultModel(record.race, record.gender));
        if (record.flagB == 0) {
            record.flagB = kDefaultedAppearance;
        }
        corrected = true;
    }
    if (record.flagB == kAppearanceFromModel) {
        DeriveSlotAppearance(slot, 0);
        corrected = true;
    }
    return corrected;
}

// The appearance values of an entry that carries them: signed 4-bit values,
// the size code turned into its size, and colours beyond 8 all reset.
void StoreAppearance(PayloadReader& reader, int base, CharacterSlotRecord& record) {
    int value = 0;
    // Each byte holds two values, the low half first: 0x21 stores 1 and then 2.
    for (const int byte : kAppearancePairBytes) {
        const unsigned pair = reader.U8At(base + byte);
        record.appearance[value++] = static_cast<std::int8_t>(SignedNibble(pair));
        record.appearance[value++] = static_cast<std::int8_t>(SignedNibble(pair >> 4));
    }
    // One colour of 9 or more clears the whole set, since the check runs over all of them before
    // anything is reset; 8 itself is kept.
    bool colourBeyondRange = false;
    for (int i = 0; i < kColourValues; ++i) {
        record.colours[i] = reader.U8At(base + kColourBytes[i]);
        colourBeyondRange = colourBeyondRange || record.colours[i] > kMaxColour;
    }
    if (colourBeyondRange) {
        for (std::uint8_t& colour : record.colours) {
            colour = 0;
        }
    }
    record.size = static_cast<std::int8_t>(SizeOfCode(reader.U8At(base + kSizeCodeByte) >> 4));
}

// Fills one slot from its entry; true when the entry holds a character. An
// entry without a name empties the slot and leaves its record.
bool StoreEntry(PayloadReader& reader, int base, int slot) {
    CharacterSlotRecord& record = CharacterSlots[slot];
    char name[sizeof(record.name)];
    reader.TextAt(base, 24, name, sizeof(name));
    if (name[0] == '\0') {
        // The old record stays behind, so the status, not the record's name, tells whether the
        // slot is in use.
        Client().choice.slots[slot].status = 0;
        return false;
    }
    Client().choice.slots[slot].status = 2;
    std::snprintf(record.name, sizeof(record.name), "%s", name);
    reader.TextAt(base + 48, 72, record.zoneName, sizeof(record.zoneName));
    record.appearanceSet = reader.U8At(base + 24) != 0 ? 1 : 0;
    // Without the appearance mark, the values, colours and size of the slot's previous record are
    // left as they were.
    if (record.appearanceSet != 0) {
        StoreAppearance(reader, base, record);
    }
    const std::uint8_t flags = reader.U8At(base + 33);
    record.flagA = flags & 1;
    // A clear second bit marks the appearance as coming from the model, which makes
    // CompleteWithDefaults derive it after this entry is stored.
    record.flagB = (flags & 2) == 0 ? kAppearanceFromModel : 0;
    record.level = reader.U8At(base + 120);
    record.classId = reader.U8At(base + 121);
    record.class58 = record.classId == 58 ? 1 : 0;
    record.value122 = reader.U8At(base + 122);
    const std::uint8_t race = reader.U8At(base + 123);
    // The race is split over the byte: the low four bits, plus 16 when bit 6 is set. 0xD3 gives
    // race 3 + 16 = 19, gender 1 and raceFlag 1.
    record.race = static_cast<std::uint8_t>((race & 0x0F) + ((race & 0x40) != 0 ? 16 : 0));
    record.gender = (race >> 4) & 3;
    record.raceFlag = race >> 7;
    const unsigned model = reader.U16LittleAt(base + 124);
    // Eleven bits of model, then two and three bits of extra values: 0x2805 gives model 5,
    // modelValueA 1 and modelValueB 1.
    record.model = static_cast<std::uint16_t>(model & 0x7FF);
    record.modelValueA = static_cast<std::uint8_t>((model >> 11) & 3);
    record.modelValueB = static_cast<std::uint8_t>(model >> 13);
    record.region = reader.U16LittleAt(base + 126);
    record.value128 = static_cast<std::int32_t>(reader.U32LittleAt(base + 128));
    const bool alternate = (reader.U8At(base + 35) & 1) != 0;
    for (int i = 0; i < 16; ++i) {
        const unsigned worn = reader.U16LittleAt(base + 140 + 2 * i);
        // Bit 16 is added from the ninth value on, and just for values above 256: 300 becomes
        // 65836, while 256 stays as it is.
        record.wornModels[i] = (i >= 8 && worn > 256 && alternate) ? worn | kAlternateFlag : worn;
    }
    for (int i = 0; i < 4; ++i) {
        record.values172[i] = reader.U16LittleAt(base + 172 + 2 * i);
    }
    for (int i = 0; i < 3; ++i) {
        record.values180[i] = reader.U8At(base + 180 + i);
    }
    return true;
}

}  // namespace

void FormatRealmLockout(std::uint32_t minutes, char* out, int outSize) {
    // Exactly 60 is still shown as minutes; 135 gives 2 hours and 15 minutes.
    if (minutes <= 60) {
        std::snprintf(out, static_cast<std::size_t>(outSize),
                      GetGameText("You cannot log into this realm for another %d minutes.", 1919),
                      static_cast<int>(minutes));
    } else {
        std::snprintf(out, static_cast<std::size_t>(outSize),
                      GetGameText("You cannot log into this realm for another %d hours and %d minutes.", 2194),
                      static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    }
}

void StoreCharacterList(const std::uint8_t* entries, int length) {
    PayloadReader reader(entries, length);
    if (reader.Holds(kLockoutMarkOffset, 1) && reader.U8At(kLockoutMarkOffset) == kLockoutMark) {
        // Both lengths count the 24 bytes ahead of the entries, so the four minute bytes at offset
        // 128 need 128 + 4 + 24 = 156 in all.
        if (!PayloadHolds(253, length + 24, kLockoutMinutesOffset + 4 + 24)) {
            return;
        }
        char text[160];
        FormatRealmLockout(reader.U32LittleAt(kLockoutMinutesOffset), text, sizeof(text));
        Client().run.gameState = kStateQuit;
        ShowErrorScreenFromHandler(0, text);
        return;
    }
    const int records = reader.BoundCount(kSlotsPerRealm, kCharacterEntrySize);
    // A short payload is logged but not refused: the entries it holds are stored, and the realm's
    // remaining slots keep their contents.
    if (records < kSlotsPerRealm) {
        LogShortPayload(253, length + 24);
    }
    const int realm = ChosenRealm();
    const int first = (realm - 1) * kSlotsPerRealm;
    bool corrected = false;
    for (int i = 0; i < records; ++i) {
        // An empty entry stops at the first condition, so defaults are never worked out from the
        // stale record of an empty slot.
        if (StoreEntry(reader, i * kCharacterEntrySize, first + i) && CompleteWithDefaults(first + i)) {
            corrected = true;
        }
    }
    if (corrected) {
        SendCharacterList(realm, kDefaultsMarker);
    }
}
