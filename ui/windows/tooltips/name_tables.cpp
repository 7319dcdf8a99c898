/*
 * Keeps fixed-width arrays of localized words that tooltip code looks up by number. The constexpr
 * lists pair a row with a text id and an English word; BuildNameTables runs Fill over these lists,
 * and Fill fetches the text and copies it into one shared NameTables object. GetNameTables returns
 * a reference to that same object, so readers find empty strings until BuildNameTables has run. A
 * row that no list names stays empty, which differs from the null NameAt gives for an index
 * outside the table.
 */
#include "ui/windows/tooltips/name_tables.h"

#include <cstdint>

#include "util/string_table.h"

namespace {

// The rows are character arrays, not pointers, so a pointer into a row stays valid when the tables
// are filled again, though its text may change.
NameTables g_kNames;

struct NameText {
    // The row is written out, not taken from the position in the list, so a list may skip numbers,
    // as kWeaponTypes does with 0.
    int index;
    std::uint16_t textId;
    const char* english;
};

// True when every text names a row of a table of that many rows.
template <int Rows, int Count>
constexpr bool RowsFit(const NameText (&texts)[Count])
{
    for (const NameText& kText : texts) {
        if (kText.index < 0 || kText.index >= Rows)
            return false;
    }
    return true;
}

// Copies the localized texts into their entries, each cut to the entry's width.
template <const auto& Texts, int Rows, int Width>
void Fill(char (&table)[Rows][Width])
{
    // Checking at compile time spares the loop a range check. weaponTypes has 31 rows, so index 30
    // would build and 31 would not.
    static_assert(RowsFit<Rows>(Texts), "a text names a row past the table");
    for (const NameText& kText : Texts) {
        const char* pcText = GetGameText(kText.english, kText.textId);
        char* pcEntry = table[kText.index];
        // Declared outside the loop because it marks where the terminator goes. With a Width of 20
        // at most 19 bytes are copied, so the terminator still lands inside the row and also ends
        // any longer text left there before.
        int i = 0;
        for (; i < Width - 1 && pcText[i] != '\0'; ++i)
            pcEntry[i] = pcText[i];
        pcEntry[i] = '\0';
    }
}

constexpr NameText kInstruments[] = {{0, 289, "Lute"}, {1, 293, "Drums"}, {2, 290, "Horn"}, {3, 291, "Flute"}};

// The row is a bit mask over the rows of kInstruments: Lute adds 1, Drums 2, Horn 4 and Flute 8.
// Row 11 is 8 + 2 + 1, hence "Lute, Drums, Flute". A new combination has to keep to this sum.
constexpr NameText kSongRequirements[] = {
    {0, 292, "No Instrument"},       {1, 289, "Lute"},
    {2, 293, "Drums"},               {3, 294, "Lute, Drums"},
    {4, 290, "Horn"},                {5, 295, "Lute, Horn"},
    {6, 296, "Drums, Horn"},         {7, 297, "Lute, Drums, Horn"},
    {8, 291, "Flute"},               {9, 298, "Lute, Flute"},
    {10, 299, "Drums, Flute"},       {11, 300, "Lute, Drums, Flute"},
    {12, 301, "Horn, Flute"},        {13, 302, "Lute, Horn, Flute"},
    {14, 303, "Drums, Horn, Flute"}, {15, 304, "All Instruments"},
};

constexpr NameText kShieldSizes[] = {{0, 248, "None"}, {1, 305, "Small"}, {2, 306, "Medium"}, {3, 307, "Large"}};

constexpr NameText kWeaponTypes[] = {
    {1, 308, "Generic"},       {2, 309, "Crushing"},    {3, 310, "Slashing"},      {4, 311, "Thrusting"},
    {5, 312, "Fired"},         {6, 313, "2-Handed"},    {7, 314, "Polearm"},       {8, 315, "Staff"},
    {9, 316, "Longbow"},       {10, 317, "Crossbow"},   {11, 318, "Swords"},       {12, 319, "Hammers"},
    {13, 320, "Axes"},         {14, 321, "Spears"},     {15, 322, "Composite Bows"}, {16, 323, "Thrown"},
    {17, 324, "Left Axe"},     {18, 325, "Recurve Bow"}, {19, 326, "Blades"},      {20, 327, "Blunt"},
    {21, 328, "Piercing"},     {22, 329, "Large Weap."}, {23, 330, "Celtic Spear"}, {24, 997, "Flexible"},
    {25, 998, "Hand-to-Hand"}, {26, 999, "Scythe"},
};

constexpr NameText kDamageTypes[] = {{0, 1172, "Elemental"}, {1, 331, "Crush"}, {2, 332, "Slash"}, {3, 333, "Thrust"}};

constexpr NameText kArmourTypes[] = {{0, 308, "Generic"}, {1, 334, "Cloth"},   {2, 335, "Leather"},
                                     {3, 336, "Studded"}, {4, 337, "Chain"},   {5, 338, "Plate"},
                                     {6, 339, "Reinforced"}, {7, 340, "Scale"}};

constexpr NameText kAttackerOpenings[] = {{0, 248, "None"},           {1, 341, "You Miss"},      {2, 342, "You Hit"},
                                          {3, 343, "Target Parries"}, {4, 344, "Target Blocks"}, {5, 345, "Target Evades"},
                                          {6, 346, "You Fumble"},     {7, 347, "Style"}};

constexpr NameText kDefenderOpenings[] = {{0, 248, "None"},       {1, 348, "Target Misses"}, {2, 349, "Target Hits"},
                                          {3, 350, "You Parry"},  {4, 351, "You Block"},     {5, 352, "You Evade"},
                                          {6, 353, "Target Fumbles"}, {7, 354, "Target Style"}};

// Rows 1 and 3 share text 355, so both numbers read as "Side".
constexpr NameText kStylePositions[] = {{0, 129, "Back"}, {1, 355, "Side"}, {2, 356, "Front"}, {3, 355, "Side"}};

constexpr NameText kAmmunitionRanges[] = {{0, 358, "Short"}, {1, 306, "Medium"}, {2, 359, "Long"}, {3, 360, "X-Long"}};

constexpr NameText kAmmunitionDamage[] = {{0, 361, "Light"}, {1, 306, "Medium"}, {2, 362, "Heavy"}, {3, 363, "X-Heavy"}};

constexpr NameText kAmmunitionAccuracy[] = {
    {0, 364, "Reduced"}, {1, 365, "Normal"}, {2, 366, "Improved"}, {3, 367, "Enhanced"}};

}  // namespace

const NameTables& GetNameTables() { return g_kNames; }

void BuildNameTables()
{
    Fill<kInstruments>(g_kNames.instruments);
    Fill<kSongRequirements>(g_kNames.songRequirements);
    Fill<kShieldSizes>(g_kNames.shieldSizes);
    Fill<kWeaponTypes>(g_kNames.weaponTypes);
    Fill<kDamageTypes>(g_kNames.damageTypes);
    Fill<kArmourTypes>(g_kNames.armourTypes);
    Fill<kAttackerOpenings>(g_kNames.attackerOpenings);
    Fill<kDefenderOpenings>(g_kNames.defenderOpenings);
    Fill<kStylePositions>(g_kNames.stylePositions);
    Fill<kAmmunitionRanges>(g_kNames.ammunitionRanges);
    Fill<kAmmunitionDamage>(g_kNames.ammunitionDamage);
    Fill<kAmmunitionAccuracy>(g_kNames.ammunitionAccuracy);
}
