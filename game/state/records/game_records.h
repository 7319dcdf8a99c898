#pragma once

#include <array>
#include <cstdint>

// Rows of the game-data tables of "gamedata.mpk". Every table is a fixed
// array indexed by the row's id; the loaders fill the rows and other code
// reads them directly or through the object layer's accessors. Columns are
// numbered as in the CSV files, from 1; the id is column 1.

inline constexpr int kRecordNameSize = 64;

// objects.csv: ids 1..4499. Each stored column keeps its value at the
// column's width (16-bit and 32-bit signed, 8-bit unsigned).
struct ObjectRecord {
    static constexpr int kLastColumn = 97;
    // Columns the game reads.
    static constexpr int kBaseModelColumn = 3;
    // The row's kind (8-bit): a held item's weapon kind; 3 marks a helm-like
    // item, which worn on the torso hides the helmet.
    static constexpr int kKindColumn = 15;
    // The row's own size in percent (8-bit); 0 leaves a size as it is.
    static constexpr int kSizeColumn = 17;
    static constexpr int kFadeFlagColumn = 95;
    static constexpr int kFigureModelColumn = 96;
    std::array<std::int32_t, kLastColumn + 1> column{};
    // Set when columns 57, 58 and 59 are all non-zero.
    std::uint8_t hasColumns57To59 = 0;
    bool operator==(const ObjectRecord&) const = default;
};

// monsters.csv: ids 1..2499; one 32-bit value per column 3..100.
struct MonsterRecord {
    static constexpr int kLastColumn = 100;
    // Columns the game reads.
    static constexpr int kBaseModelColumn = 3;
    static constexpr int kBaseScaleColumn = 13;
    static constexpr int kSizeColumn = 14;
    static constexpr int kHoverLowColumn = 33;
    static constexpr int kHoverHighColumn = 34;
    static constexpr int kCombatPlateHeightColumn = 35;
    static constexpr int kRadiusColumn = 36;
    static constexpr int kIdleFlagColumn = 37;
    static constexpr int kRegionAppearanceColumn = 38;
    static constexpr int kAlternateModelColumn = 68;
    static constexpr int kAlternateScaleColumn = 82;
    static constexpr int kSpecialModelColumn = 93;
    static constexpr int kAlternateAllowedColumn = 98;
    // The alternate-allowed column, read as a plain value.
    static constexpr int kMountModelColumn = 98;
    static constexpr int kTextureAColumn = 99;
    static constexpr int kTextureBColumn = 100;
    char name[kRecordNameSize] = {};
    std::array<std::int32_t, kLastColumn + 1> column{};
    bool operator==(const MonsterRecord&) const = default;
};

// monnifs.csv: ids 1..1000.
struct MonNifRecord {
    static constexpr int kLastColumn = 29;
    // Columns the game reads.
    static constexpr int kVersionColumn = 13;
    static constexpr int kScaleColumn = 28;
    char fileName[kRecordNameSize] = {};
    // 32-bit columns 4..9, 11..20, 28 and 29; the float columns 22..27
    // (integer value times 0.001) are kept apart.
    std::array<std::int32_t, kLastColumn + 1> column{};
    std::array<float, 6> offsets{};
    // Set when a monsters.csv row names this record as its alternate model.
    std::int32_t usedAsAlternate = 0;
    bool operator==(const MonNifRecord&) const = default;
};

// styles.csv: ids 1..999; 32-bit columns 3..11 and the flag of column 12.
struct StyleRecord {
    static constexpr int kLastColumn = 12;
    char name[kRecordNameSize] = {};
    std::array<std::int32_t, kLastColumn + 1> column{};
    bool operator==(const StyleRecord&) const = default;
};

// speffects.csv: ids 1..999.
struct SpellEffectRecord {
    static constexpr int kLastColumn = 15;
    char name[kRecordNameSize] = {};
    char text[kRecordNameSize] = {};  // column 4
    std::array<std::int32_t, kLastColumn + 1> column{};
    bool operator==(const SpellEffectRecord&) const = default;
};

// siege.csv: ids 1..12; columns 3..7.
struct SiegeRecord {
    char name[kRecordNameSize] = {};
    std::array<std::int32_t, 5> values{};
    bool operator==(const SiegeRecord&) const = default;
};

// siegeeffects.csv: ids 1..6.
struct SiegeEffectRecord {
    char name[kRecordNameSize] = {};
    std::int32_t column3 = 0;
    char text[kRecordNameSize] = {};
    float column5 = 0.0f;
    std::int32_t column6 = 0;
    bool operator==(const SiegeEffectRecord&) const = default;
};

// spells.csv: ids 1..14999; 32-bit columns 3..20 and four flags from the
// text of column 21 ('A', 'B', '2', '3').
struct SpellRecord {
    static constexpr int kLastColumn = 20;
    char name[kRecordNameSize] = {};
    std::array<std::int32_t, kLastColumn + 1> column{};
    std::array<std::uint8_t, 4> flags{};
    bool operator==(const SpellRecord&) const = default;
};

// MonEffects.csv: ids 1..999.
struct MonsterEffectRecord {
    static constexpr int kLastColumn = 11;
    char name[kRecordNameSize] = {};
    char text[kRecordNameSize] = {};  // column 4
    std::array<std::int32_t, kLastColumn + 1> column{};
    bool operator==(const MonsterEffectRecord&) const = default;
};

// spweapons.csv: ids 1..499.
struct SpellWeaponRecord {
    char name[kRecordNameSize] = {};
    std::int32_t column3 = 0;
    std::uint8_t column4 = 0;
    bool operator==(const SpellWeaponRecord&) const = default;
};

// jumppoints.csv: ids 1..499.
struct JumpPoint {
    char name[40] = {};
    std::int32_t zone = 0;
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t heading = 0;
    std::int32_t zoneM = 0;  // the zone of the variant letter m
    std::int32_t zoneH = 0;  // the zone of the variant letter h
    bool operator==(const JumpPoint&) const = default;
};

struct PatternColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PatternColour&) const = default;
};

inline constexpr int kTintColours = 200;
inline constexpr int kBowspritEntries = 15;
inline constexpr int kSiegeRecords = 13;
inline constexpr int kSiegeEffectRecords = 7;
inline constexpr int kSpellRecords = 15000;
inline constexpr int kMonsterEffectRecords = 1000;
inline constexpr int kSpellWeaponRecords = 500;
inline constexpr int kHairSets = 32;
inline constexpr int kJumpPoints = 500;
inline constexpr int kPrimaryPatternColours = 16;
inline constexpr int kSecondaryPatternColours = 8;

// The smaller start-up tables.
struct GameTables {
    std::array<std::uint32_t, kTintColours> tints{};
    std::array<std::int32_t, kBowspritEntries> bowsprit{};
    std::array<SiegeRecord, kSiegeRecords> siege{};
    std::array<SiegeEffectRecord, kSiegeEffectRecords> siegeEffects{};
    std::array<MonsterEffectRecord, kMonsterEffectRecords> monsterEffects{};
    std::array<std::array<std::int32_t, 6>, kMonsterEffectRecords> monsterEffectSets{};
    std::array<SpellWeaponRecord, kSpellWeaponRecords> spellWeapons{};
    std::array<std::array<std::uint16_t, 8>, kHairSets> hairSets{};
    std::array<JumpPoint, kJumpPoints> jumpPoints{};
    std::array<PatternColour, kPrimaryPatternColours> primaryColours{};
    std::array<PatternColour, kSecondaryPatternColours> secondaryColours{};
    bool operator==(const GameTables&) const = default;
};
GameTables& StartupTables();
std::array<SpellRecord, kSpellRecords>& SpellRecordTable();

inline constexpr int kObjectRecords = 4500;
inline constexpr int kMonsterRecords = 2500;
inline constexpr int kMonNifRecords = 1001;
inline constexpr int kStyleRecords = 1000;
inline constexpr int kSpellEffectRecords = 1000;

// The tables themselves, for their loaders (and tests).
std::array<ObjectRecord, kObjectRecords>& ObjectRecordTable();
std::array<MonsterRecord, kMonsterRecords>& MonsterRecordTable();
std::array<MonNifRecord, kMonNifRecords>& MonNifRecordTable();
std::array<StyleRecord, kStyleRecords>& StyleRecordTable();
std::array<SpellEffectRecord, kSpellEffectRecords>& SpellEffectRecordTable();
// Empties every table.
void ClearGameRecords();

// The loaders take each row they fill through FillRow, which notes it, so
// that ClearFilledGameRecords empties what was loaded at the cost of the rows
// loaded (and the smaller start-up tables) rather than of every table; past
// kNotedRowLimit notes it empties everything, as ClearGameRecords does.
inline constexpr std::size_t kNotedRowLimit = 1 << 16;
void NoteFilledRow(void* row, void (*empty)(void* row));
template <typename Record, std::size_t Count>
Record& FillRow(std::array<Record, Count>& table, int id) {
    Record& row = table[static_cast<std::size_t>(id)];
    NoteFilledRow(&row, [](void* noted) { *static_cast<Record*>(noted) = Record{}; });
    return row;
}
void ClearFilledGameRecords();
// True when every row of every table is empty (the start-up tables too).
bool GameRecordsAreEmpty();
