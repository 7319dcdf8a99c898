#pragma once

#include <cstdint>

// The account's character slots: 10 per realm, realm 1 slots 0..9, realm 2
// slots 10..19, realm 3 slots 20..29.

inline constexpr int kCharacterSlots = 30;
inline constexpr int kSlotsPerRealm = 10;

inline constexpr int kSlotAppearanceValues = 10;
inline constexpr int kColourValues = 3;
inline constexpr std::int8_t kUsualSize = 4;
inline constexpr int kStatRowLength = 10;
inline constexpr int kWideStats = 40;
inline constexpr int kSecondTextSize = 8;

struct CharacterSlotRecord {
    char name[24] = {};
    // The location text of the selection screen.
    char zoneName[72] = {};
    // 1 when the character list carried the appearance values below.
    std::uint8_t appearanceSet = 0;
    // Ten appearance values, each a signed 4-bit value (-8..7): A1-A4 are
    // values 0-3, B1-B6 values 4-9 (see slot_appearance.h).
    std::int8_t appearance[kSlotAppearanceValues] = {};
    // Three colour values, each 0..8.
    std::uint8_t colours[kColourValues] = {};
    // The size (hair) value, appearance A5: -8..7, 4 the usual size.
    std::int8_t size = kUsualSize;
    std::uint8_t classId = 0;
    std::uint8_t class58 = 0;
    std::uint8_t level = 0;
    std::uint8_t race = 0;
    std::uint8_t gender = 0;
    std::uint8_t raceFlag = 0;
    std::uint16_t model = 0;
    // The size choice 1-3 (bits 11-12 of the list's model word).
    std::uint8_t modelValueA = 0;
    // The model variant, the classic figure's colour (bits 13-15).
    std::uint8_t modelValueB = 0;
    // Two 4-bit values: player stat 3 (low) and stat 120 (high).
    std::uint8_t value122 = 0;
    // The region the character starts in.
    std::uint16_t region = 0;
    // Player stat 1.
    std::int32_t value128 = 0;
    // Worn item models of equipment slots 0-7, then their colours.
    std::uint32_t wornModels[16] = {};
    std::uint16_t values172[4] = {};
    std::uint8_t values180[3] = {};
    // The customisation state: 1 the service allows customising the
    // character, 2 customised and reported, 0 otherwise.
    std::uint8_t flagA = 0;
    // 1: derive the appearance from the model; 2: the model is the race's
    // default; 0 otherwise.
    std::uint8_t flagB = 0;
    // Stat row 1 (player stats 5-12; stats 13 and 14 stay 0).
    std::uint8_t statBytes[8] = {};
    // Marks that the character list sends back to the service: the slot's
    // character is to be deleted, or its state byte is 2.
    std::uint8_t deleteFlag = 0;
    std::uint8_t state = 0;
    // Stat rows 2-4: player stats 15-24, 134-143 and 144-153.
    std::uint8_t statRows[3][kStatRowLength] = {};
    // Player stats 25-64.
    std::uint16_t wideStats[kWideStats] = {};
    char secondText[kSecondTextSize] = {};
    std::uint16_t realm = 0;
    // 1: the character starts in the tutorial.
    std::uint16_t tutorial = 0;
    // Appearance B7: the hair style + 1.
    std::int16_t hairStyle = 0;
    // The model, variant and appearance as the service last listed them; a
    // customisation is told by comparing against them.
    std::uint16_t savedModel = 0;
    std::uint8_t savedVariant = 0;
    std::int16_t savedA[5] = {};
    std::int16_t savedB[7] = {};
};
extern CharacterSlotRecord CharacterSlots[kCharacterSlots];

// The first slot of a realm's block: 0, 10 or 20; 0 for other realms.
int RealmSlotBase(int realm);
