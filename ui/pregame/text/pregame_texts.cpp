/*
 * Supplies the localised class, race, ordinal and option texts of the pre-game screens.
 * LoadLocalizedTexts must run first: it copies class names and ordinals into fixed buffers and
 * keeps pointers for the option labels, and until then those getters return empty strings. Race
 * names are the exception, as they are looked up on each call. The getters answer an index outside
 * their table with an empty string, so callers need no null check for that case.
 */
#include "ui/pregame/text/pregame_texts.h"

#include <cstdio>

#include "util/string_table.h"
#include "util/text/bounded_text.h"

namespace {

struct TextId {
    const char* text;
    int id;
};

char g_classNames[kClassNameRows][kClassNameWidth] = {};
char g_ordinals[kOrdinalRows][kOrdinalWidth] = {};
const char* g_optionLabels[kOptionLabels] = {};

// The row is the class id, so 1 is Paladin and 12 Necromancer; inserting or moving a row renames
// every class behind it. The text ids follow no such order, and equal names can have different
// ids, as Rogue does in rows 17 and 38.
constexpr TextId kClassNames[kClassNameRows] = {
    {"", 0},
    {"Paladin", 566}, {"Armsman", 567}, {"Scout", 568}, {"Minstrel", 569}, {"Theurgist", 570},
    {"Cleric", 571}, {"Wizard", 572}, {"Sorcerer", 573}, {"Infiltrator", 574}, {"Friar", 575},
    {"Mercenary", 576}, {"Necromancer", 974}, {"Cabalist", 577}, {"Fighter", 578}, {"Elementalist", 579},
    {"Acolyte", 580}, {"Rogue", 2077}, {"Mage", 582}, {"Reaver", 975}, {"Disciple", 976},
    {"Thane", 583}, {"Warrior", 584}, {"Shadowblade", 585}, {"Skald", 586}, {"Hunter", 587},
    {"Healer", 588}, {"Spiritmaster", 589}, {"Shaman", 590}, {"Runemaster", 591}, {"Bonedancer", 977},
    {"Berserker", 592}, {"Savage", 978}, {"Heretic", 2035}, {"Valkyrie", 2038}, {"Viking", 593},
    {"Mystic", 594}, {"Seer", 595}, {"Rogue", 581}, {"Bainshee", 2044}, {"Eldritch", 596},
    {"Enchanter", 597}, {"Mentalist", 598}, {"Blademaster", 599}, {"Hero", 600}, {"Champion", 601},
    {"Warden", 602}, {"Druid", 603}, {"Bard", 604}, {"Nightshade", 605}, {"Ranger", 606},
    {"Magician", 607}, {"Guardian", 608}, {"Naturalist", 609}, {"Stalker", 610}, {"Animist", 1069},
    {"Valewalker", 1070}, {"Forester", 1071}, {"Vampiir", 2042}, {"Warlock", 2040}, {"Mauler", 2317},
    {"Mauler", 2317}, {"Mauler", 2317},
};

constexpr TextId kFixedLabels[] = {
    {"Config Mouse", 1017}, {"Config Keyboard", 518}, {"Config Resolution", 519}, {"Setup Account", 520},
    {"Configure Game", 521}, {"Name: ", 522}, {"Acct:      ", 523}, {"Pass:      ", 524}, {"Quit Game", 525},
    {"Return", 526}, {"Back to Config Menu", 527}, {"Mouse ON", 528}, {"Mouse Off", 529},
    {"Mouselook On", 530}, {"Mouselook Reverse", 531}, {"Mouselook Off", 532}, {"Normal Chat Font", 533},
    {"Small Chat Font", 534}, {"Standard 3D Video", 535}, {"Voodoo-Based 3D Video", 536},
    {"Mouse Sens.: High", 537}, {"Mouse Sens.: Med", 538}, {"Mouse Sens.: Low", 539},
};
constexpr int kFixedLabelCount = static_cast<int>(sizeof kFixedLabels / sizeof kFixedLabels[0]);

// Indexed by race number, 1 to 15; row 0 only fills the place of no race.
constexpr TextId kRaceNames[] = {
    {"", 0}, {"Varevo", 9}, {"Avalonian", 10}, {"Highlander", 11}, {"Saracen", 12}, {"Norseman", 668},
    {"Troll", 669}, {"Dwarf", 670}, {"Kobold", 671}, {"Celt", 672}, {"Firbolg", 673}, {"Elf", 674},
    {"Doduzudu", 675}, {"Inconnu", 979}, {"Valkyn", 980}, {"Sylvan", 981},
};
constexpr int kRaceNameCount = static_cast<int>(sizeof kRaceNames / sizeof kRaceNames[0]);

const char* Localized(const TextId& text) {
    // Id 0 marks a row without an entry in the string table; its own text is used with no lookup.
    return text.id == 0 ? text.text : GetGameText(text.text, static_cast<std::uint16_t>(text.id));
}

// "Sounds: Full", "Sounds: 9" ... "Sounds: 1", "Sounds: Off" with their ids.
void AddVolumeLabels(int& next, const char* what, int firstId) {
    // The label table keeps the pointers that GetGameText returns. Static buffers keep the built
    // defaults alive in case such a pointer is the default itself.
    static char defaults[2][10][24];
    // Any first id other than 544 counts as music, so a third kind of volume would need its own
    // buffer set and end labels.
    const int set = firstId == 544 ? 0 : 1;
    g_optionLabels[next++] = GetGameText(set == 0 ? "Sounds: Full" : "Music: Full", static_cast<std::uint16_t>(firstId));
    for (int level = 9; level >= 1; --level) {
        char* text = defaults[set][9 - level];
        std::snprintf(text, sizeof defaults[0][0], "%s: %d", what, level);
        // Ids rise as the level falls: for sounds, level 9 gets 545 and level 1 gets 553, between
        // Full at 544 and Off at 554.
        g_optionLabels[next++] = GetGameText(text, static_cast<std::uint16_t>(firstId + 10 - level));
    }
    g_optionLabels[next++] = GetGameText(set == 0 ? "Sounds: Off" : "Music: Off", static_cast<std::uint16_t>(firstId + 10));
}

const char* OrdinalSuffix(int n) {
    // The teens are tested before the last digit, so 11 and 112 take "th" while 21 takes "st".
    if (n % 100 >= 11 && n % 100 <= 13) return "th";
    switch (n % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

}  // namespace

void LoadLocalizedTexts() {
    int next = 0;
    for (const TextId& label : kFixedLabels) g_optionLabels[next++] = Localized(label);
    // The 23 fixed labels fill indexes 0-22, the sounds follow at 23-33 and the music at 34-44.
    // Callers of OptionLabelText depend on this order.
    AddVolumeLabels(next, "Sounds", 544);
    AddVolumeLabels(next, "Music", 555);
    for (int row = 0; row < kClassNameRows; ++row) {
        CopyBounded(g_classNames[row], sizeof g_classNames[row], Localized(kClassNames[row]));
    }
    for (int n = 0; n < kOrdinalRows; ++n) {
        char english[16];
        std::snprintf(english, sizeof english, "%d%s", n, OrdinalSuffix(n));
        // The text must be copied, because the English default lives in a buffer that ends with
        // this pass of the loop. Ordinal 3 uses text id 614.
        CopyBounded(g_ordinals[n], sizeof g_ordinals[n], GetGameText(english, static_cast<std::uint16_t>(611 + n)));
    }
}

const char* ClassNameText(int classId) {
    return classId > 0 && classId < kClassNameRows ? g_classNames[classId] : "";
}

const char* OrdinalText(int n) { return n >= 0 && n < kOrdinalRows ? g_ordinals[n] : ""; }

const char* OptionLabelText(int index) {
    // The 22 stands for the two volume sets of 11 labels each. The null test covers calls made
    // before the labels are loaded.
    return index >= 0 && index < kFixedLabelCount + 22 && g_optionLabels[index] != nullptr ? g_optionLabels[index] : "";
}

const char* RaceNameText(int race) { return race > 0 && race < kRaceNameCount ? Localized(kRaceNames[race]) : ""; }
