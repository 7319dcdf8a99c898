/*
 * Answers the market search's questions about its fixed lists from constant tables. The search
 * steps through list positions: a position is turned into a localized name for display, and for
 * skills also into the code that is sent to the service. Because the position is the value,
 * reordering a table changes what a stored or stepped value means. Positions outside a list are
 * answered with "ERROR", -1 or an empty realm mask, so no lookup reads past a table.
 */
#include "ui/windows/trade/market_search_values.h"

#include <array>
#include <cstddef>

#include "util/string_table.h"

namespace {

// The bits of the three realms together: 1 + 2 + 4.
constexpr int32_t kAllRealms = 7;
constexpr int kRuleSetOpen = 1;
constexpr int kRuleSetCreatures = 3;

// The text is passed to GetGameText along with its id. Two entries may share a text and differ in
// id, as "Body" does with 1384 among the slots and 1398 among the resists.
struct NamedText {
    const char* text;
    std::uint16_t id;
};

// One row of the skill list, whose position is the entry number. Entry 6 is Left Axe with code 18,
// so entry and code must not be mixed up. The list is sized by kMarketSkills: a row added without
// raising it does not compile, and raising it without a row leaves an entry with code 0 and a null
// name.
struct MarketSkill {
    int32_t code;
    const char* name;
    std::uint16_t textId;
};

// Every entry is searchable from every realm.
constexpr std::array<MarketSkill, kMarketSkills> kSkills = {{
    {1, "Slash", 1446},
    {2, "Thrust", 1447},
    {8, "Parry", 1448},
    {14, "Sword", 1449},
    {16, "Hammer", 1450},
    {17, "Axe", 1451},
    {18, "Left Axe", 1452},
    {19, "Stealth", 1453},
    {26, "Spear", 1454},
    {29, "Mending", 1455},
    {30, "Augmentation", 1456},
    {33, "Crush", 1457},
    {34, "Pacification", 1458},
    {37, "Cave Magic", 1459},
    {38, "Darkness", 1460},
    {39, "Suppression", 1461},
    {42, "Runecarving", 1462},
    {43, "Shield", 1463},
    {46, "Flex Weapons", 1464},
    {47, "Staff", 1465},
    {48, "Summoning", 1466},
    {62, "Beastcraft", 1467},
    {64, "Polearm", 1468},
    {65, "Two Handed", 1469},
    {66, "Fire Magic", 1470},
    {67, "Wind Magic", 1471},
    {68, "Cold Magic", 1472},
    {69, "Earth Magic", 1473},
    {70, "Light Magic", 1474},
    {71, "Matter Magic", 1475},
    {72, "Body Magic", 1476},
    {73, "Spirit Magic", 1477},
    {74, "Mind Magic", 1478},
    {75, "Void Magic", 1479},
    {76, "Mana Magic", 1480},
    {77, "Dual Wield", 1481},
    {78, "Composite Bow", 1482},
    {82, "Battlesongs", 1483},
    {83, "Enhancements", 1484},
    {84, "Enchantments", 1485},
    {88, "Rejuvenation", 1486},
    {89, "Smiting", 1487},
    {90, "Longbow", 1488},
    {91, "Crossbow", 1489},
    {97, "Chants", 1490},
    {98, "Instruments", 1491},
    {101, "Blades", 1492},
    {102, "Blunt", 1493},
    {103, "Piercing", 1494},
    {104, "Large Weapons", 1495},
    {105, "Mentalism", 1496},
    {106, "Regrowth", 1497},
    {107, "Nurture", 1498},
    {108, "Nature Affinity", 1499},
    {109, "Music", 1500},
    {110, "Celtic Dual", 1501},
    {112, "Celtic Spear", 1502},
    {113, "Recurve Bow", 1503},
    {114, "Valor", 1504},
    {116, "Pathfinding", 1505},
    {117, "Envenom", 1506},
    {118, "Critical Strike", 1507},
    {120, "Deathsight", 1508},
    {121, "Painworking", 1509},
    {122, "Death Servant", 1510},
    {123, "Soulrending", 1511},
    {124, "Hand to Hand", 1512},
    {125, "Scythe", 1513},
    {126, "Bone Army", 1514},
    {127, "Arboreal Path", 1515},
    {129, "Creeping Path", 1516},
    {130, "Verdant Path", 1517},
    {50, "Stormcalling", 1518},
    {133, "Allfather's Will", 2142},
    {134, "Spectral Guard", 2143},
    {135, "Phantasmal Wail", 2144},
    {136, "Ethereal Shriek", 2145},
    {137, "Shadow Mastery", 2146},
    {138, "Vampiiric Embrace", 2147},
    {139, "Dementia", 2148},
    {140, "Witchcraft", 2149},
    {141, "Cursing", 2150},
    {142, "Hexing", 2151},
    {300, "All Weapon Skills", 1518},
    {303, "All Spell Lines", 1519},
    {147, "Fist Wraps", 2304},
    {148, "Mauler Staff", 2305},
}};

// The position is the slot value, from 0 for Hands to 18 for Inventory. New names belong at the
// end, so that the existing values keep their meaning.
constexpr NamedText kSlots[] = {
    {"Hands", 1379},  {"Feet", 1380},   {"Head", 1381},       {"Arms", 1382},   {"Legs", 1383},
    {"Body", 1384},   {"Ring", 1385},   {"Wrist", 1386},      {"Waist", 1387},  {"Neck", 1388},
    {"Cloak", 1389},  {"Jewel", 1390},  {"Weapon", 1391},     {"Shield", 1392}, {"Two Handed", 1393},
    {"Ranged", 1394}, {"Left Hand", 1395}, {"Instrument", 1396}, {"Inventory", 1397},
};

constexpr NamedText kBonuses[] = {
    {"Strength", 1370},         {"Constitution", 1371},       {"Dexterity", 1372},      {"Quickness", 1373},
    {"Piety", 1374},            {"Empathy", 1375},            {"Intelligence", 1376},   {"Charisma", 1377},
    {"All Casting Stats", 1378}, {"Any Sundrift Bonus", 1719}, {"Power Pool", 1720},     {"Healing Bonus", 1721},
    {"Spell Duration", 1722},   {"Armor Factor", 1723},       {"Casting Speed", 1724},  {"Weapon Speed", 1725},
    {"Archery Speed", 1726},    {"Stat Cap", 1727},           {"Hits Cap", 1728},       {"Enhancement Spells", 1729},
    {"Any Skellmoor Bonus", 2090},
};

constexpr NamedText kResists[] = {
    {"Body", 1398},   {"Cold", 1399},   {"Heat", 1400},  {"Energy", 1401}, {"Matter", 1402},
    {"Spirit", 1403}, {"Thrust", 1404}, {"Crush", 1405}, {"Slash", 1406},
};

// Value 0 is the entry for no preference, so the actual effects start at 1.
constexpr NamedText kProcs[] = {
    {"Don't Care", 1369},    {"Direct Damage", 1407}, {"Damage Over Time", 1408}, {"Damage Shield", 1409},
    {"Haste", 1410},         {"Health Buffer", 1411}, {"Life Drain", 1412},       {"Debuff", 1413},
};

// N is deduced from the table passed in, so the accepted range grows with the table and needs no
// separate count.
template <std::size_t N>
const char* NameOf(const NamedText (&akNames)[N], int32_t iValue)
{
    // The test for a negative value has to come first, because the cast would turn -1 into a huge
    // unsigned number.
    if (iValue < 0 || static_cast<std::size_t>(iValue) >= N)
        return "ERROR";
    return GetGameText(akNames[iValue].text, akNames[iValue].id);
}

}  // namespace

int32_t MarketRealmMask(int iRuleSet, int iRealm)
{
    // These two rule sets ignore the realm altogether, even one outside 1 to 3.
    if (iRuleSet == kRuleSetOpen || iRuleSet == kRuleSetCreatures)
        return kAllRealms;
    // Realm 3 gives 1 << 2 = 4. Any realm outside 1 to 3 gives 0, which shares no bit with an
    // entry's mask and also keeps the shift count from going negative.
    return iRealm >= 1 && iRealm <= 3 ? 1 << (iRealm - 1) : 0;
}

int32_t MarketSkillCode(int32_t iEntry)
{
    // -1 is no skill's code, so passing it on to MarketSkillEntry gives -1 again and not some
    // valid entry.
    return iEntry >= 0 && iEntry < kMarketSkills ? kSkills[static_cast<std::size_t>(iEntry)].code : -1;
}

// Each entry in the list has all three realm bits set, so only the range test can make the mask 0.
int32_t MarketSkillRealms(int32_t iEntry) { return iEntry >= 0 && iEntry < kMarketSkills ? kAllRealms : 0; }

int32_t MarketSkillEntry(int32_t iCode)
{
    // The codes are not in ascending order, as code 50 stands at entry 72 after code 130, so the
    // list is searched from the front and cannot be halved. No code occurs twice, which makes the
    // match unique.
    for (int32_t i = 0; i < kMarketSkills; ++i)
        if (kSkills[static_cast<std::size_t>(i)].code == iCode)
            return i;
    return -1;
}

const char* MarketSkillName(int32_t iEntry)
{
    // The range test is repeated here because the skill rows are of a different type from the one
    // NameOf takes.
    if (iEntry < 0 || iEntry >= kMarketSkills)
        return "ERROR";
    const MarketSkill& kSkill = kSkills[static_cast<std::size_t>(iEntry)];
    return GetGameText(kSkill.name, kSkill.textId);
}

// The four lists share NameOf and differ only in their table, so the same number means something
// else in each: 5 is Body as a slot and Spirit as a resist.
const char* MarketSlotName(int32_t iValue) { return NameOf(kSlots, iValue); }
const char* MarketBonusName(int32_t iValue) { return NameOf(kBonuses, iValue); }
const char* MarketResistName(int32_t iValue) { return NameOf(kResists, iValue); }
const char* MarketProcName(int32_t iValue) { return NameOf(kProcs, iValue); }
