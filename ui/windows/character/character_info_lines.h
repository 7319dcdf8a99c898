#pragma once

#include <cstdint>

// The character information list of the character sheet: up to 40 lines of
// text, each with two values (0 and -1), handed to the interface as a block.

inline constexpr int kCharacterInfoLines = 40;
inline constexpr int kCharacterInfoTextSize = 84;
inline constexpr int kSheetTextSize = 64;
// Titles are shown on name plates with at most 31 characters.
inline constexpr int kNamePlateTitleLength = 31;
// From this realm rank on the realm title shows on the name plate.
inline constexpr int kRealmTitleRank = 12;

struct CharacterInfoLine {
    char text[kCharacterInfoTextSize] = {};
    std::int32_t first = 0;
    std::int32_t second = -1;
};
static_assert(sizeof(CharacterInfoLine) == 92);

struct CharacterInfoList {
    CharacterInfoLine lines[kCharacterInfoLines];
    int count = 0;
};

// The character sheet's texts and numbers the list shows. Texts from the
// service are cut at their field size.
struct CharacterSheetTexts {
    char profession[kSheetTextSize] = {};
    char order[kSheetTextSize] = {};
    char craftTitle[kSheetTextSize] = {};
    char guild[kSheetTextSize] = {};
    char guildRank[kSheetTextSize] = {};
    char realmTitle[kSheetTextSize] = {};
    char title[kSheetTextSize] = {};
    std::int32_t realmValue = 0;
    std::int32_t realmSkillPoints = 0;
    std::int32_t bountyPoints = 0;
    char masterLevelName[kSheetTextSize] = {};
    std::int32_t masterLevel = 0;
    std::int32_t houseLot = 0;
    char race[kSheetTextSize] = {};
    char baseClass[kSheetTextSize] = {};
    char className[kSheetTextSize] = {};
    char classRank[kSheetTextSize] = {};
    char championTitle[kSheetTextSize] = {};
};

// Realm rank and level of the realm value: value / 10 + 1 and value % 10.
int RealmRank(std::int32_t realmValue);
int RealmRankLevel(std::int32_t realmValue);

// Fills the list: the optional lines whose text is not "None" (string 248,
// compared without case) and not empty, or whose number is not 0, then the
// five fixed lines (race, base class, class, class rank, champion title).
void BuildCharacterInfoLines(const CharacterSheetTexts& sheet, CharacterInfoList& out);

// The texts the player's name plate shows of the sheet.
struct NamePlateTexts {
    char guild[kSheetTextSize] = {};
    char title[kNamePlateTitleLength + 1] = {};
    char realmTitle[kSheetTextSize] = {};
};
// The guild, the title (empty when "None") and the realm title (empty below
// realm rank 12); true when any differs from what was shown.
bool UpdateNamePlateTexts(const CharacterSheetTexts& sheet, NamePlateTexts& shown);
