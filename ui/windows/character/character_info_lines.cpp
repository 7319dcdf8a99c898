/*
 * Formats the character sheet into the lines of the information list and keeps the name plate's
 * texts up to date. The list is rebuilt from scratch on each call, and the order of the calls in
 * BuildCharacterInfoLines is the order on screen. The line helpers take their slots from NextLine,
 * which enforces the list's limit. The name plate works by comparison instead: it reports whether
 * a text really changed, so the caller can skip needless work.
 */
#include "ui/windows/character/character_info_lines.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "util/string_table.h"

namespace {

// An empty text counts as none, as does the localized word in any case, such as "NONE" where the
// table gives "None".
bool IsNone(const char* text) {
    return text[0] == '\0' || strcasecmp(text, GetGameText("None", 248)) == 0;
}

// Gives null once 40 lines are used, so callers must test it. The slot is reset first, which
// removes text from an earlier build and restores the values 0 and -1.
CharacterInfoLine* NextLine(CharacterInfoList& out) {
    if (out.count >= kCharacterInfoLines) return nullptr;
    CharacterInfoLine* line = &out.lines[out.count++];
    *line = CharacterInfoLine{};
    return line;
}

// The sheet's texts are fixed-width fields; a field without its zero is cut.
void TextLine(CharacterInfoList& out, const char* format, std::uint16_t id, const char (&text)[kSheetTextSize],
              bool optional) {
    char value[kSheetTextSize];
    // The precision stops the read after 63 characters, so a field without a terminator is not
    // read past its end.
    std::snprintf(value, sizeof value, "%.*s", kSheetTextSize - 1, text);
    if (optional && IsNone(value)) return;
    // The localized format must keep exactly one %s, since the value is passed unchecked; a result
    // longer than 83 characters is cut.
    if (CharacterInfoLine* line = NextLine(out)) std::snprintf(line->text, sizeof line->text, GetGameText(format, id), value);
}

void NumberLine(CharacterInfoList& out, const char* format, std::uint16_t id, std::int32_t value) {
    if (value == 0) return;
    if (CharacterInfoLine* line = NextLine(out)) std::snprintf(line->text, sizeof line->text, GetGameText(format, id), value);
}

template <std::size_t N>
bool Replace(char (&shown)[N], const char* text) {
    // The new text is cut to the field's size before the comparison; otherwise a text too long for
    // the field would count as changed on every call.
    char next[N];
    std::snprintf(next, sizeof next, "%s", text);
    if (std::strcmp(next, shown) == 0) return false;
    std::memcpy(shown, next, N);
    return true;
}

}  // namespace

// A realm value of 112 gives rank 112 / 10 + 1 = 12 and level 2, shown as "12 L2".
int RealmRank(std::int32_t realmValue) { return realmValue / 10 + 1; }
int RealmRankLevel(std::int32_t realmValue) { return realmValue % 10; }

void BuildCharacterInfoLines(const CharacterSheetTexts& sheet, CharacterInfoList& out) {
    out.count = 0;
    TextLine(out, "Prof: %s", 270, sheet.profession, true);
    TextLine(out, "Order: %s", 272, sheet.order, true);
    TextLine(out, "Craft Title: %s", 273, sheet.craftTitle, true);
    TextLine(out, "Guild: %s", 274, sheet.guild, true);
    TextLine(out, "Guild Rank: %s", 2132, sheet.guildRank, true);
    TextLine(out, "Realm Title: %s", 2135, sheet.realmTitle, true);
    TextLine(out, "Title: %s", 2133, sheet.title, true);
    // A value of 0 would come out as rank 1 level 0, so the line is left out.
    if (sheet.realmValue != 0) {
        if (CharacterInfoLine* line = NextLine(out)) {
            std::snprintf(line->text, sizeof line->text, GetGameText("Realm Rank: %d L%d", 859),
                          RealmRank(sheet.realmValue), RealmRankLevel(sheet.realmValue));
        }
    }
    NumberLine(out, "Realm Skill Points: %d", 934, sheet.realmSkillPoints);
    NumberLine(out, "Bounty Points: %d", 860, sheet.bountyPoints);
    char masterName[kSheetTextSize];
    std::snprintf(masterName, sizeof masterName, "%.*s", kSheetTextSize - 1, sheet.masterLevelName);
    if (!IsNone(masterName)) {
        if (CharacterInfoLine* line = NextLine(out)) {
            // The number shown is one below the stored level: 2 shows as 1, while 0 and 1 show the
            // name alone.
            if (sheet.masterLevel >= 2) {
                std::snprintf(line->text, sizeof line->text, GetGameText("ML: %s %d", 1699), masterName,
                              sheet.masterLevel - 1);
            } else {
                std::snprintf(line->text, sizeof line->text, GetGameText("ML: %s", 1700), masterName);
            }
        }
    }
    NumberLine(out, "House Lot: %d", 1324, sheet.houseLot);
    // The last argument keeps these five lines even when their text is empty or "None".
    TextLine(out, "Race: %s", 2134, sheet.race, false);
    TextLine(out, "Base Class: %s", 2136, sheet.baseClass, false);
    TextLine(out, "Class: %s", 2137, sheet.className, false);
    TextLine(out, "Class Rank: %s", 2138, sheet.classRank, false);
    TextLine(out, "Champion Title: %s", 2281, sheet.championTitle, false);
}

bool UpdateNamePlateTexts(const CharacterSheetTexts& sheet, NamePlateTexts& shown) {
    char guild[kSheetTextSize];
    std::snprintf(guild, sizeof guild, "%.*s", kSheetTextSize - 1, sheet.guild);
    char title[kNamePlateTitleLength + 1];
    std::snprintf(title, sizeof title, "%.*s", kNamePlateTitleLength, sheet.title);
    if (strcasecmp(title, "None") == 0) title[0] = '\0';
    char realmTitle[kSheetTextSize] = {};
    // Rank 12 starts at realm value 110; at 109 the rank is 11 and the title stays empty, which
    // also clears one shown before.
    if (RealmRank(sheet.realmValue) >= kRealmTitleRank) {
        std::snprintf(realmTitle, sizeof realmTitle, "%.*s", kSheetTextSize - 1, sheet.realmTitle);
    }
    bool changed = Replace(shown.guild, guild);
    // The |= makes every Replace run; with || a changed guild would keep the two titles from being
    // updated.
    changed |= Replace(shown.title, title);
    changed |= Replace(shown.realmTitle, realmTitle);
    return changed;
}
