#pragma once

#include <cstdint>

// The account's character slots: 10 per realm, realm 1 slots 0..9, realm 2
// slots 10..19, realm 3 slots 20..29.

inline constexpr int kCharacterSlots = 30;
inline constexpr int kSlotsPerRealm = 10;

inline constexpr int kAppearanceValues = 10;
inline constexpr int kColourValues = 3;
inline constexpr std::int8_t kUsualSize = 4;

struct CharacterSlotRecord {
    char name[24] = {};
    char zoneName[72] = {};
    // 1 when the character list carried the appearance values below.
    std::uint8_t appearanceSet = 0;
    // Ten appearance values, each a signed 4-bit value (-8..7).
    std::int8_t appearance[kAppearanceValues] = {};
    // Three colour values, each 0..8.
    std::uint8_t colours[kColourValues] = {};
    // The size (hair) value: -8..7, 4 the usual size.
    std::int8_t size = kUsualSize;
    std::uint8_t classId = 0;
    std::uint8_t class58 = 0;
    std::uint8_t level = 0;
    std::uint8_t race = 0;
    std::uint8_t gender = 0;
    std::uint8_t raceFlag = 0;
    std::uint16_t model = 0;
    std::uint8_t modelValueA = 0;
    std::uint8_t modelValueB = 0;
    std::uint8_t value122 = 0;
    // The region the character starts in.
    std::uint16_t region = 0;
    std::int32_t value128 = 0;
    std::uint32_t wornModels[16] = {};
    std::uint16_t values172[4] = {};
    std::uint8_t values180[3] = {};
    std::uint8_t flagA = 0;
    // 1: derive the appearance from the model; 2: the model is the race's
    // default; 0 otherwise.
    std::uint8_t flagB = 0;
    std::uint8_t statBytes[8] = {};
    // Marks that the character list sends back to the service: the slot's
    // character is to be deleted, or its state byte is 2.
    std::uint8_t deleteFlag = 0;
    std::uint8_t state = 0;
};
extern CharacterSlotRecord CharacterSlots[kCharacterSlots];
