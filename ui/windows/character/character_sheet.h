#pragma once

#include <array>
#include <cstdint>

#include "ui/windows/character/character_info_lines.h"

// The character sheet's values, read by the stats windows: the header, the
// attribute and resist rows, the experience bar and the experience gained
// in this world session.

inline constexpr int kSheetAttributes = 9;
// The player record of the character sheet (texts, numbers and money).
inline constexpr int kPlayerRecordSize = 1616;
inline constexpr int kSheetResists = 9;

struct SheetRow {
    int total = 0;
    int direction = 0;  // 0 unchanged, 1 raised, 2 lowered or capped
    int base = 0;
    int buff = 0;
    int itemBonus = 0;
    int itemCap = 0;
    int otherBonus = 0;
    int extraBonus = 0;
};

struct CharacterSheet {
    int header[5] = {};
    int values[3] = {};      // sheet values 1..3 of the experience message
    int championValue = 0;   // thousandths
    int championLevel = 0;
    int experienceStep = 0;     // 0, 10, .. 90 within the level (100 past the last)
    int experiencePercent = 0;  // within the step
    std::uint32_t firstExperience = 0;
    std::int64_t experienceMessages = 0;
    std::int64_t experienceGained = 0;
    SheetRow attributes[kSheetAttributes];
    SheetRow resists[kSheetResists];
    int attributeValue = 0;      // the 16-bit value after the rows
    int attributeValueLow = 0;   // its low byte
    int attributeValueHigh = 0;  // its high byte
    // The last player record and the name-plate texts made of it.
    std::array<std::uint8_t, kPlayerRecordSize> playerRecord{};
    bool hasPlayerRecord = false;
    NamePlateTexts namePlate;
};
CharacterSheet& Sheet();

// The texts and numbers of a player record that the information lines
// show. The record carries no class, class rank, order or champion title;
// those stay empty.
CharacterSheetTexts ReadCharacterSheetTexts(const std::uint8_t* record);
// Keeps the player record, hands the information lines to the interface and
// updates the name-plate texts; true when those changed.
bool BuildCharacterSheet(const std::uint8_t* record);
// Rebuilds the character information window's lines from the kept record.
void RefreshCharacterInfo();
// Hands the sheet to the stats windows and redraws them.
void RefreshStatsWindows();
// The attribute and resist rows into the player record where the
// interface's character sheet reads them (totals, the attributes'
// directions, the resists' item bonuses), and the record to the interface.
void ShowSheetRows();
