/*
 * Holds the fixed race, class and stat data of the three realms and turns one realm of it into the
 * records of a ClassCatalog. Build picks the realm's table, copies names and text ids, and parses
 * the compact modifier and combination strings into lists. The tables stay unchanged for the whole
 * run, while the catalogue owns its records and drops them on the next Build or Clear. Class and
 * subclass numbers inside the combination strings refer to the class table of the same realm, so
 * the two must be edited together.
 */
#include "ui/pregame/creation/class_catalog.h"

#include <cstdlib>
#include <sstream>

namespace {

struct SubclassData {
    // Unique only within its base class: "Vampiir" is number 4 under base class 52 but 3 under 54.
    // Combinations name it as base class and number, such as "52/4".
    int number;
    const char* name;
    int nameId;
    int descriptionId;
    int genderRule;
};

// The tables are filled by position, so the order of these fields is part of the data format; a
// field added in the middle shifts the values of each entry.
struct BaseClassData {
    int id;
    const char* name;
    int nameId;
    const char* abbreviation;
    int descriptionId;
    std::vector<SubclassData> subclasses;
};

// Paragraph ids of a race: with a male and a female paragraph, or one for
// both (female 0).
struct RaceData {
    int id;
    const char* name;
    int nameId;
    const char* abbreviation;
    // Uses the numbering of the header's gender rules; the Minotaur entries have 1, male only.
    int genderRule;
    int newFiguresOnly;
    // Each token is a three-letter stat key, a sign and a number, separated by spaces. The parser
    // relies on the sign being the fourth character.
    const char* modifiers;  // "Str-15 Con-15 Qui+10"
    int maleParagraph;
    int femaleParagraph;
    // "14/1 Str10 Con10 Qui10; ..." a stat marked "*" gets points but is no
    // key stat.
    const char* combinations;
};

struct RealmData {
    const char* title;
    int titleId;
    std::vector<RaceData> races;
    std::vector<BaseClassData> classes;
};

// One string for each realm, in realm order, because the Minotaur entries share names, modifiers
// and paragraph but not class numbers: "14/5", "35/7" and "52/5" all lead to the subclass
// "Mauler".
constexpr const char* kMinotaurCombinations[] = {
    "14/1 Str10 Con10 Qui10; 14/2 Str10 Con10 Qui10; 14/5 Str10 Qui10 Con10; 16/3 Str10 Con10 Pie10",
    "35/1 Str10 Con10 Pie10; 35/2 Str10 Con10 Dex5 Qui5*; 35/4 Str10 Con10 Qui10*; 35/7 Str10 Con10 Qui10",
    "52/3 Str10 Con10 Dex5 Qui5; 52/2 Str10 Con10 Dex5 Qui5; 52/5 Str10 Con10 Qui10; 53/1 Str10 Con10 Dex10",
};

// Returns a realm's table by its number, which must be 1, 2 or 3, as the index isn't checked here;
// Build rejects other values before calling. The reference stays valid until the program ends.
const RealmData& Realm(int realm) {
    // A local static, so the vectors are built once, on the first call, and not at program start.
    // The order of the three entries is the realm number less one.
    static const RealmData kRealms[3] = {
        {"Class", 2026,
         {{1, "Varevo", 9, "BRIT-", 0, 0, "", 42, 43,
           "14/1 Str10 Con10 Qui10; 14/2 Str10 Con10 Qui10; 14/3 Str10 Con10 Dex10; 14/4 Qui10 Con10 Dex10; "
           "14/5 Str10 Con10 Qui10; 15/1 Int10 Con10 Dex10; 15/2 Int10 Con10 Dex10; 16/1 Pie10 Con10 Dex10; "
           "16/2 Con10 Dex15; 16/3 Str10 Con10 Pie10; 17/1 Qui10 Dex15; 17/2 Cha10 Con10 Dex10; "
           "17/3 Str10 Con10 Dex10; 18/1 Int10 Dex15; 18/2 Int15 Dex10; 20/1 Str10 Int15"},
          {2, "Avalonian", 10, "AVAL-", 0, 0, "Str-15 Con-15 Qui+10 Int+20", 44, 45,
           "14/1 Str10 Con10 Dex10; 14/2 Str10 Con10 Qui10; 14/3 Str10 Con10 Dex10; 15/1 Int10 Con10 Dex10; "
           "15/2 Int15 Dex10; 16/1 Pie10 Con10 Dex10; 16/3 Str10 Con10 Pie10; 18/1 Int10 Dex15; 18/2 Int15 Dex10"},
          {3, "Highlander", 11, "HIGH-", 0, 0, "Str+10 Con+10 Qui-10 Dex-10", 46, 47,
           "14/1 Str10 Con10 Qui10; 14/2 Str10 Con10 Qui10; 14/3 Str10 Con10 Dex10; 16/1 Pie10 Con10 Dex10; "
           "17/1 Qui10 Dex15; 17/2 Cha10 Con10 Dex10"},
          {4, "Saracen", 12, "SARE-", 0, 0, "Str-10 Con-10 Dex+20", 48, 49,
           "14/1 Str10 Con10 Qui10; 14/2 Str10 Con10 Qui10; 14/3 Str10 Con10 Dex10; 14/4 Qui10 Con10 Dex10; "
           "17/1 Qui10 Dex15; 17/2 Cha10 Con10 Dex10; 17/3 Str10 Con10 Dex10; 18/1 Int10 Dex15; 18/2 Int15 Dex10; "
           "20/1 Str10 Int15"},
          {13, "Inconnu", 979, "INCO-", 0, 0, "Str-10 Dex+10 Qui-10 Int+10", 962, 0,
           "14/1 Str10 Con10 Dex10; 14/2 Str10 Con10 Qui10; 14/4 Str10 Con10 Qui10; 16/3 Str10 Con10 Pie10; "
           "17/1 Qui10 Dex15; 17/3 Str10 Con10 Dex10; 18/1 Int10 Dex15; 18/2 Int15 Dex10; 20/1 Str10 Int15"},
          {16, "HalfOgre", 2032, "HALF-", 0, 0, "Str+30 Con+10 Dex-20 Qui-20", 1314, 0,
           "14/1 Qui10 Con10 Dex10; 14/2 Str10 Con10 Qui10; 15/1 Int10 Con10 Dex10; 15/2 Int10 Con10 Dex10; "
           "18/1 Int10 Dex15; 18/2 Int15 Dex10"},
          {19, "Minotaur", 2318, "MINO-", 1, 1, "Str+20 Con+10 Dex-10 Qui-20", 2314, 0, kMinotaurCombinations[0]}},
         {{14, "Fighter", 578, "FIGH", 50,
           {{1, "Armsman", 567, 1930, 0}, {2, "Mercenary", 576, 1931, 0}, {3, "Paladin", 566, 1932, 0},
            {4, "Reaver", 1568, 1933, 0}, {5, "Mauler", 2317, 2309, 0}}},
          {15, "Elementalist", 579, "ELEM", 52, {{1, "Wizard", 572, 1934, 0}, {2, "Theurgist", 570, 1935, 0}}},
          {16, "Acolyte", 580, "ACOL", 56,
           {{1, "Cleric", 571, 1936, 0}, {2, "Friar", 575, 1937, 0}, {3, "Heretic", 2035, 1938, 0}}},
          {17, "Rogue", 2077, "ROGU", 54,
           {{1, "Scout", 568, 1939, 0}, {2, "Minstrel", 569, 1940, 0}, {3, "Infiltrator", 574, 1941, 0}}},
          {18, "Mage", 582, "MAGE", 58, {{1, "Sorcerer", 573, 1942, 0}, {2, "Cabalist", 577, 1943, 0}}},
          {20, "Disciple", 2036, "ARAW", 963, {{1, "Necromancer", 2037, 1944, 0}}}}},
        {"Path", 2027,
         {{5, "Norseman", 668, "NORS-", 0, 0, "Str+10 Con+10 Dex-10 Qui-10", 1312, 0,
           "35/1 Str10 Con10 Pie10; 35/2 Str10 Con10 Dex10; 35/3 Str10 Con10 Cha10; 35/4 Str10 Con10 Qui10; "
           "35/5 Str10 Con10 Dex10; 35/6 Str10 Con10 Dex10; 35/7 Str10 Con10 Qui10; 36/1 Pie10 Dex15; "
           "36/2 Pie10 Dex15; 36/4 Dex5 Con5 Pie15; 37/1 Pie10 Con10 Dex10; 38/1 Str10 Con10 Qui10; 38/2 Qui10 Dex15"},
          {7, "Dwarf", 670, "DWAR-", 0, 0, "Con+20 Dex-10 Qui-10", 31, 0,
           "35/1 Str10 Con10 Pie10; 35/2 Str10 Con10 Dex10; 35/3 Str10 Con10 Cha10; 35/4 Str10 Con10 Qui10; "
           "35/5 Str10 Con10 Dex10; 35/6 Str10 Con10 Dex10; 36/2 Pie10 Dex15; 37/1 Pie10 Con10 Dex10; 38/2 Qui10 Dex15"},
          {6, "Troll", 669, "TROL-", 0, 0, "Str+40 Con+10 Dex-25 Qui-25", 32, 0,
           "35/1 Str10 Con10 Dex10; 35/2 Str10 Con10 Dex10; 35/3 Str10 Con10 Cha10; 35/4 Str10 Con10 Qui10; "
           "35/5 Str10 Con10 Dex10; 36/3 Pie10 Dex15; 37/2 Pie10 Dex15"},
          {8, "Kobold", 671, "KOBO-", 0, 0, "Str-10 Con-10 Dex+10 Qui+10", 33, 0,
           "35/2 Str10 Con10 Dex10; 35/3 Str10 Con10 Cha10; 35/5 Str10 Con10 Dex10; 36/1 Pie10 Dex15; "
           "36/2 Pie10 Dex15; 36/3 Pie10 Con10 Dex10; 36/4 Pie15 Con5 Dex5; 37/2 Str5 Con5 Dex10 Pie10; "
           "38/1 Str10 Con10 Qui10; 38/2 Qui10 Dex15"},
          {14, "Valkyn", 980, "VALK-", 0, 0, "Str-5 Con-15 Dex+5 Qui+15", 1138, 0,
           "35/2 Str10 Con10 Dex10; 35/4 Str15 Con10; 35/5 Str10 Con10 Dex10; 36/3 Pie10 Con10 Dex10; "
           "38/1 Str10 Con10 Qui10; 38/2 Qui10 Dex15"},
          {17, "Frostalf", 2033, "FROS-", 0, 0, "Str-5 Con-5 Dex-5 Pie+15", 1313, 0,
           "35/1 Str10 Con10 Pie10; 35/6 Str10 Con10 Dex10; 36/1 Pie10 Dex15; 36/2 Pie10 Dex15; "
           "36/4 Pie15 Con5 Dex5; 37/1 Pie10 Con10 Dex10; 37/2 Pie5 Con5 Dex15; 38/1 Str10 Con10 Qui10; 38/2 Qui10 Dex15"},
          {20, "Minotaur", 2318, "MINO-", 1, 1, "Str+20 Con+10 Dex-10 Qui-20", 2314, 0, kMinotaurCombinations[1]}},
         {{35, "Viking", 593, "WARR", 34,
           {{1, "Thane", 583, 1945, 0}, {2, "Warrior", 584, 1946, 0}, {3, "Skald", 586, 1947, 0},
            {4, "Berserker", 592, 1948, 0}, {5, "Savage", 1583, 1949, 0}, {6, "Valkyrie", 2038, 1950, 2},
            {7, "Mauler", 2317, 2309, 0}}},
          {36, "Mystic", 594, "MYST", 36,
           {{1, "Spiritmaster", 589, 1953, 0}, {2, "Runemaster", 591, 1954, 0}, {3, "Bonedancer", 2039, 1955, 0},
            {4, "Warlock", 2040, 1956, 0}}},
          {37, "Seer", 595, "SPIR", 36, {{1, "Healer", 588, 1951, 0}, {2, "Shaman", 590, 1952, 0}}},
          {38, "Rogue", 581, "NROG", 40, {{1, "Shadowblade", 585, 1957, 0}, {2, "Hunter", 587, 1958, 0}}}}},
        {"Way", 2028,
         {{9, "Celt", 672, "CELT-", 0, 0, "", 60, 0,
           "52/1 Str10 Con10 Dex4 Qui3 Int3; 52/2 Str10 Con10 Dex5 Qui5; 52/3 Str10 Con10 Dex10; "
           "52/5 Str10 Con10 Qui10; 54/1 Qui10 Con10 Dex10; 54/3 Str10 Con10 Dex10; 53/1 Str10 Con10 Dex10; "
           "53/2 Con10 Dex15; 53/3 Dex10 Con10 Emp10; 53/4 Str10 Con10 Dex10; 51/1 Int10 Dex15; 51/4 Int10 Dex15; "
           "51/5 Str10 Con10 Dex10; 57/1 Str10 Con10 Dex10; 57/2 Con10 Dex15; 57/3 Str10 Con10 Dex10"},
          {11, "Elf", 674, "ELF-", 0, 0, "Str-20 Con-20 Dex+15 Qui+15 Int+10", 61, 0,
           "52/1 Str10 Con10 Dex4 Qui3 Int3; 52/2 Str10 Con10 Dex5 Qui5; 54/1 Str10 Con10 Dex10; "
           "54/2 Str10 Con10 Dex10; 51/1 Int10 Dex15; 51/2 Int10 Con10 Dex10; 51/3 Int10 Con10 Dex10; "
           "51/4 Int10 Con10 Dex10"},
          {10, "Firbolg", 673, "FIRB-", 0, 0, "Str+30 Dex-20 Qui-20 Emp+10", 62, 0,
           "52/2 Str10 Con10 Dex5 Qui5; 52/3 Str10 Con10 Dex10; 53/1 Str10 Con10 Qui10; 53/2 Con10 Dex15; "
           "53/3 Dex10 Con10 Emp10; 57/1 Str10 Con10 Dex10; 57/2 Con10 Dex15"},
          {12, "Doduzudu", 675, "LURI-", 0, 0, "Str-20 Con-20 Dex+20 Qui+20", 63, 0,
           "52/1 Str10 Con10 Dex4 Qui3 Int3; 52/3 Str10 Con10 Dex10; 52/4 Str15 Con10; 54/1 Str10 Con10 Dex10; "
           "54/2 Str10 Con10 Dex10; 54/3 Str15 Con10; 51/1 Int10 Dex15; 51/2 Int10 Con10 Dex10; "
           "51/3 Int10 Con10 Dex10; 51/4 Int10 Con10 Dex10; 51/5 Str15 Con10"},
          {15, "Sylvan", 981, "SYLV-", 0, 0, "Str+10 Dex-5 Qui-15 Int+10", 1139, 0,
           "52/3 Str10 Con10 Dex10; 53/1 Str10 Con10 Dex10; 53/3 Dex10 Con10 Emp10; 57/1 Str10 Con10 Dex10; "
           "57/2 Con10 Dex15"},
          {18, "Shar", 2034, "SHAR-", 0, 0, "Con+20 Dex-10 Qui-10", 1315, 0,
           "52/1 Str10 Con10 Dex4 Qui3 Int3; 52/2 Str10 Con10 Dex5 Qui5; 52/3 Str10 Con10 Dex10; 52/4 Str10 Dex15; "
           "54/1 Str10 Qui10 Dex10; 54/3 Str10 Dex15; 51/1 Int10 Dex15; 51/5 Str10 Dex15"},
          {21, "Minotaur", 2318, "MINO-", 1, 1, "Str+20 Con+10 Dex-10 Qui-20", 2314, 0, kMinotaurCombinations[2]}},
         {{52, "Arms", 2041, "ARMS", 64,
           {{1, "Champion", 601, 1959, 0}, {2, "Blademaster", 599, 1960, 0}, {3, "Hero", 600, 1961, 0},
            {4, "Vampiir", 2042, 1965, 0}, {5, "Mauler", 2317, 2309, 0}}},
          {54, "Stealth", 1832, "STEA", 66,
           {{1, "Ranger", 606, 1963, 0}, {2, "Nightshade", 605, 1964, 0}, {3, "Vampiir", 2042, 1965, 0}}},
          {53, "Nature", 2043, "NATU", 68,
           {{1, "Warden", 602, 1966, 0}, {2, "Bard", 604, 1967, 0}, {3, "Druid", 603, 1968, 0},
            {4, "Vampiir", 2042, 1965, 0}}},
          {51, "Magic", 1833, "MAGI", 70,
           {{1, "Mentalist", 598, 1969, 0}, {2, "Eldritch", 596, 1970, 0}, {3, "Enchanter", 597, 1971, 0},
            {4, "Bainshee", 2044, 1972, 2}, {5, "Vampiir", 2042, 1965, 0}}},
          {57, "Grove", 2045, "GROV", 1124,
           {{1, "Valewalker", 1070, 1973, 0}, {2, "Animist", 1069, 1974, 0}, {3, "Vampiir", 2042, 1965, 0}}}}},
    };
    return kRealms[realm - 1];
}

// The position in this table is the stat index used everywhere below: the names, name ids and
// texts must keep the same order. "Int" is index 4 in all four tables.
constexpr const char* kStatKeys[8] = {"Str", "Con", "Dex", "Qui", "Int", "Pie", "Emp", "Cha"};
constexpr const char* kStatNames[8] = {"Strength", "Constitution", "Dexterity", "Quickness",
                                       "Intelligence", "Piety", "Empathy", "Charisma"};
// These ids don't run in step with the index: Intelligence has 1376, while Piety and Empathy have
// 1374 and 1375. They can't be replaced by a base plus the index, as is done for the description
// ids.
constexpr int kStatNameIds[8] = {1370, 1371, 1372, 1373, 1376, 1374, 1375, 1377};
constexpr const char* kStatTexts[8] = {
    "Strength raises the damage of melee blows and how much can be carried.",
    "Constitution raises hit points.",
    "Dexterity speeds casting and raises the chance to hit with weapons and to evade.",
    "Quickness speeds melee attacks.",
    "Intelligence is the power stat of many casters.",
    "Piety is the power stat of priests and shamans.",
    "Empathy is the power stat of nature casters.",
    "Charisma is the power stat of bards and skalds.",
};

// Wraps a single paragraph in a list, since the records hold lists. Without a gender it gets 0 and
// applies to any figure.
std::vector<DescriptionParagraph> Paragraph(int id, const std::string& about, int gender = 0) {
    return {DescriptionParagraph{gender, id, about}};
}

// Splits the text at white space and reads each token by fixed positions. A text without tokens
// gives an empty list.
std::vector<StatModifier> ParseModifiers(const char* text) {
    std::vector<StatModifier> modifiers;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // The sign is kept apart from the number: "Qui-10" becomes key "Qui", amount 10 and add
        // false. Whoever applies a modifier must look at add, because the amount alone doesn't say
        // which way it goes.
        const bool add = token[3] == '+';
        modifiers.push_back({token.substr(0, 3), std::atoi(token.c_str() + 4), add});
    }
    return modifiers;
}

// Reads a list such as "35/1 Str10 Con10 Pie10; 35/2 Str10 Con10 Dex5 Qui5*" in two passes: first
// pieces between semicolons, then the tokens of each piece. The order of the text is kept, both
// for the combinations and for the stats inside them.
std::vector<ClassCombination> ParseCombinations(const char* text) {
    std::vector<ClassCombination> combinations;
    std::istringstream all(text);
    std::string one;
    while (std::getline(all, one, ';')) {
        std::istringstream in(one);
        std::string token;
        // A piece with nothing but white space, as after a closing semicolon, is skipped and
        // doesn't become a combination for class 0.
        if (!(in >> token)) continue;
        ClassCombination combination;
        // The number conversion stops at the first character that isn't a digit, so "35/2" gives
        // 35 here; the next line starts after the slash and gives 2. The first token must
        // therefore contain a slash.
        combination.baseClassId = std::atoi(token.c_str());
        combination.subclass = std::atoi(token.c_str() + token.find('/') + 1);
        while (in >> token) {
            const std::string key = token.substr(0, 3);
            // The same stop at a non-digit lets "Qui5*" give 5 with the mark still attached, so
            // the mark needn't be cut off first.
            combination.points.emplace_back(key, std::atoi(token.c_str() + 3));
            // The mark only keeps a stat out of keyStats; its points are already stored. "35/2
            // Str10 Con10 Dex5 Qui5*" yields four point entries but the key stats Str, Con and
            // Dex.
            if (token.back() != '*') combination.keyStats.push_back(key);
        }
        combinations.push_back(std::move(combination));
    }
    return combinations;
}

}  // namespace

// The comparison is exact, including upper and lower case: "Dex" gives 2, "dex" gives -1.
int StatIndexFromKey(const std::string& key) {
    for (int i = 0; i < 8; ++i) {
        if (key == kStatKeys[i]) return i;
    }
    return -1;
}

// Outside 0-7 the result is an empty text and not null, so it can be used as a string without a
// check.
const char* StatKey(int index) { return index >= 0 && index < 8 ? kStatKeys[index] : ""; }

// Destroys the records along with the lists, so pointers taken from races, baseClasses or stats
// are no longer valid afterwards.
void ClassCatalog::Clear() {
    races.clear();
    baseClasses.clear();
    stats.clear();
    titleId = 0;
    title.clear();
    loaded = false;
}

// Fills the catalogue in the order races, base classes, stats. The records are copies, so changing
// them leaves the fixed tables as they were.
void ClassCatalog::Build(int realm) {
    // The lists are only appended to below, so an earlier realm has to go first. This comes before
    // the range check, which is why a realm such as 0 also empties a loaded catalogue. Building
    // the same realm again replaces its records too.
    if (loaded) Clear();
    if (realm < 1 || realm > 3) return;
    const RealmData& data = Realm(realm);
    titleId = data.titleId;
    title = data.title;
    for (const RaceData& race : data.races) {
        auto record = std::make_unique<RaceRecord>();
        record->id = race.id;
        record->nameId = race.nameId;
        record->name = race.name;
        record->abbreviation = race.abbreviation;
        const std::string about = std::string("The ") + race.name + " people.";
        // A female paragraph of 0 means one text for both. Race 1 has 42 and 43 and gets two
        // paragraphs, for genders 1 and 2; race 13 has 962 and 0 and gets one for gender 0.
        if (race.femaleParagraph != 0) {
            record->paragraphs = Paragraph(race.maleParagraph, about, 1);
            record->paragraphs.push_back({2, race.femaleParagraph, about});
        } else {
            record->paragraphs = Paragraph(race.maleParagraph, about);
        }
        record->modifiers = ParseModifiers(race.modifiers);
        record->combinations = ParseCombinations(race.combinations);
        record->genderRule = race.genderRule;
        record->newFiguresOnly = race.newFiguresOnly;
        // Each record has its own allocation, so a pointer to it stays good while the list grows
        // and moves its entries.
        races.push_back(std::move(record));
    }
    for (const BaseClassData& base : data.classes) {
        auto record = std::make_unique<BaseClassRecord>();
        record->id = base.id;
        record->nameId = base.nameId;
        record->name = base.name;
        record->abbreviation = base.abbreviation;
        record->paragraphs = Paragraph(base.descriptionId, std::string("The path of the ") + base.name + ".");
        for (const SubclassData& sub : base.subclasses) {
            // Filled by position in the order of SubclassRecord, which differs from SubclassData:
            // there the name comes before its id and the gender rule is last.
            record->subclasses.push_back({sub.number, sub.nameId, sub.name, sub.genderRule,
                                          Paragraph(sub.descriptionId, std::string("The ") + sub.name + ".")});
        }
        baseClasses.push_back(std::move(record));
    }
    for (int i = 0; i < 8; ++i) {
        // The description ids do follow the index, from 1975 for Strength to 1982 for Charisma.
        // The temporary is spelled out because make_unique passes its arguments in parentheses,
        // which can't fill a plain struct field by field before C++20.
        stats.push_back(std::make_unique<StatDescription>(
            StatDescription{kStatNameIds[i], kStatNames[i], 1975 + i, kStatTexts[i]}));
    }
    // Set last, after all three lists are filled; the next Build uses it to decide whether there
    // is something to clear.
    loaded = true;
}

// The index is the position in the realm's list, not an id: in realm 2, index 1 is race 7 and
// index 2 is race 6. An empty catalogue gives 0 for any index.
int ClassCatalog::RaceId(int index) const {
    return index >= 0 && index < static_cast<int>(races.size()) ? races[index]->id : 0;
}
