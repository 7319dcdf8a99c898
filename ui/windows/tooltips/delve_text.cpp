/*
 * Turns item, concentration and level data into numbered description lines, and hands a finished
 * text to the information window. ComposeItemDelve sets the colour and title, then picks a line
 * layout by object type; the smaller setters each write one line or a fixed group, so layouts can
 * share them. Every line goes through DelveText::Set, which bounds the line number and the length.
 * Nothing here clears a line: a skipped one keeps what it held, so callers start from a fresh
 * DelveText. Composing does not show anything; ShowDelveText is a separate, last step.
 */
#include "ui/windows/tooltips/delve_text.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/pregame/text/pregame_texts.h"
#include "ui/windows/tooltips/name_tables.h"
#include "ui/windows/tooltips/tooltip_format.h"
#include "util/string_table.h"

namespace {

constexpr int kDelveWindowKind = 26;
constexpr int kConRows = 51;
constexpr int kConColumns = 6;

// T0..T5 of each player level 0..50.
constexpr int kConThresholds[kConRows][kConColumns] = {
    {0, 0, 0, 0, 0, 0},       {-2, -1, 0, 1, 2, 3},     {-1, 0, 1, 2, 3, 4},      {0, 1, 2, 3, 4, 5},
    {1, 2, 3, 4, 5, 6},       {2, 3, 4, 5, 6, 7},       {3, 4, 5, 6, 7, 8},       {4, 5, 6, 7, 8, 9},
    {5, 6, 7, 8, 9, 10},      {6, 7, 8, 9, 10, 11},     {6, 7, 9, 10, 11, 13},    {6, 7, 9, 11, 13, 15},
    {6, 8, 10, 12, 14, 16},   {7, 9, 11, 13, 15, 17},   {8, 10, 12, 14, 16, 18},  {9, 11, 13, 15, 17, 19},
    {10, 12, 14, 16, 18, 20}, {11, 13, 15, 17, 19, 21}, {12, 14, 16, 18, 20, 22}, {13, 15, 17, 19, 21, 23},
    {13, 15, 18, 20, 22, 25}, {13, 15, 18, 21, 24, 27}, {13, 16, 19, 22, 25, 28}, {14, 17, 20, 23, 26, 29},
    {15, 18, 21, 24, 27, 30}, {16, 19, 22, 25, 28, 31}, {17, 20, 23, 26, 29, 32}, {18, 21, 24, 27, 30, 33},
    {19, 22, 25, 28, 31, 34}, {20, 23, 26, 29, 32, 35}, {21, 24, 27, 30, 33, 36}, {22, 25, 28, 31, 34, 37},
    {23, 26, 29, 32, 35, 38}, {24, 27, 30, 33, 36, 39}, {25, 28, 31, 34, 37, 40}, {25, 28, 31, 35, 39, 42},
    {25, 28, 31, 36, 41, 45}, {25, 29, 32, 37, 42, 47}, {25, 29, 33, 38, 43, 48}, {25, 29, 34, 39, 44, 49},
    {25, 30, 35, 40, 45, 50}, {26, 31, 36, 41, 46, 51}, {27, 32, 37, 42, 47, 52}, {28, 33, 38, 43, 48, 53},
    {29, 34, 39, 44, 49, 54}, {30, 35, 40, 45, 50, 55}, {31, 36, 41, 46, 51, 56}, {32, 37, 42, 47, 52, 57},
    {33, 38, 43, 48, 53, 58}, {34, 39, 44, 49, 54, 59}, {35, 40, 45, 50, 55, 60},
};


// Keeps a null name from reaching a "%s" format, where it would be undefined behaviour.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// A value in tenths shown as a whole and a tenth: both numbers are the
// magnitude's, and a negative value's sign goes before the format's first
// "%d".
struct Tenths {
    std::string format;
    int whole = 0;
    int tenth = 0;
};

// Splits the magnitude and puts the sign in the format, because -5 / 10 is 0 and would lose it: -5
// gives whole 0, tenth 5 and "-%d.%d", shown as -0.5. A format without "%d" gets no sign.
Tenths SignedTenths(const char* format, int value)
{
    Tenths kTenths{format};
    if (const size_t uiWhole = kTenths.format.find("%d"); value < 0 && uiWhole != std::string::npos)
        kTenths.format.insert(uiWhole, "-");
    // Widened before negating, since the magnitude of INT_MIN does not fit an int.
    const long long llMagnitude = value < 0 ? -static_cast<long long>(value) : value;
    kTenths.whole = static_cast<int>(llMagnitude / 10);
    kTenths.tenth = static_cast<int>(llMagnitude % 10);
    return kTenths;
}

// False for the five launcher types. Thrown weapons are not among them and keep their damage line.
bool HasDamageLine(int type)
{
    return type != kObjectFired && type != kObjectLongbow && type != kObjectCrossbow &&
           type != kObjectCompositeBow && type != kObjectRecurveBow;
}

void SetWeaponLines(DelveText& text, const DelveItem& item)
{
    const NameTables& kNames = GetNameTables();
    const int iType = ObjectTypeOf(item.typeByte);
    text.Set(2, TipText("%s Weapon", 417), OrEmpty(NameAt(kNames.weaponTypes, iType)));
    if (HasDamageLine(iType))
        text.Set(3, TipText("%s Damage", 420), kNames.damageTypes[DamageTypeOf(item.typeByte)]);
    SetWeaponDpsLine(text, item);
    SetWeightLine(text, 5, item.weight, false);
    SetConditionLines(text, 6, item);
    // Bit 6 is tested first, so an item with both bits set reads "Two-Handed" only.
    if (item.flags & 0x40)
        text.Set(8, "%s", TipText("Two-Handed", 427));
    else if (item.flags & 0x80)
        text.Set(8, "%s", TipText("Usable in Left Hand", 426));
}

}  // namespace

const char* DelveText::Line(int n) const { return n >= 1 && n <= kDelveLines ? lines[n - 1] : ""; }

void DelveText::Set(int n, const char* format, ...)
{
    if (n < 1 || n > kDelveLines)
        return;
    va_list args;
    va_start(args, format);
    // Cuts at 127 characters and always terminates the line. The arguments must match the format's
    // specifiers, as nothing checks them here.
    std::vsnprintf(lines[n - 1], kDelveLineSize, format, args);
    va_end(args);
}

int ItemConColour(int itemLevel, int playerLevel)
{
    // Clamps the level to a row of the table, so 60 reads row 50 and -1 reads row 0.
    const int iRow = playerLevel < 0 ? 0 : playerLevel >= kConRows ? kConRows - 1 : playerLevel;
    // Returns the first code whose threshold reaches the item level, which relies on each row
    // never descending. The offsets widen the row by -3, -2, -1, +1, +2, +3: row 50 becomes 32,
    // 38, 44, 51, 57, 63. An item of level 50 therefore gets code 1, and one of level 64 passes
    // them all and gets 4.
    for (int k = -2; k <= 3; ++k) {
        const int iThreshold = kConThresholds[iRow][k + 2] + (k <= 0 ? k - 1 : k);
        if (iThreshold >= itemLevel)
            return k;
    }
    return 4;
}

void AppendConMarker(char (&name)[kDelveLineSize], int code)
{
    // Indexed by code + 2, so the empty marker belongs to code 1, not to code 0, which shows "-".
    static const char* const kMarkers[] = {"---", "--", "-", "", "+", "++", "+++"};
    if (code < -2 || code > 4)
        return;
    // Stopping at 127 leaves room for at least the terminator. A name that fills the line gets no
    // marker, and one of 126 characters gets only the marker's first character.
    const size_t uiUsed = strnlen(name, kDelveLineSize - 1);
    std::snprintf(name + uiUsed, kDelveLineSize - uiUsed, "%s", kMarkers[code + 2]);
}

int CountOf(const DelveItem& item)
{
    // Multiplies as long long so a large b cannot overflow before the clamp. With b = 2 and e = 5
    // the count is 517.
    return static_cast<int>(std::clamp<long long>(item.b * 256LL + item.e, INT_MIN, INT_MAX));
}

// Covers just the launcher types: thrown weapons and types that are not weapons give false.
bool IsRangedWeapon(int objectType) { return !HasDamageLine(objectType); }

// The weight is in tenths, so 125 shows as 12.5. countedItem only selects which text entry
// supplies the format.
void SetWeightLine(DelveText& text, int line, int weight, bool countedItem)
{
    const Tenths kWeight =
        SignedTenths(countedItem ? TipText("Weight: %d.%d lbs", 992) : TipText("Weight: %d.%d lbs", 423), weight);
    text.Set(line, kWeight.format.c_str(), kWeight.whole, kWeight.tenth);
}

// Fills two lines, line and line + 1. A condition of 0 skips both, so quality and bonus are not
// shown either.
void SetConditionLines(DelveText& text, int line, const DelveItem& item)
{
    if (item.condition == 0)
        return;
    text.Set(line, TipText("Con: %d%%  Dur: %d%%", 424), item.condition, item.durability);
    text.Set(line + 1, TipText("Qua: %d%%  Bon: %d%%", 425), item.quality, item.bonus);
}

// Level 0 writes nothing here, whereas ComposeLevelDelve writes its level line for 0 too.
void SetLevelWordLine(DelveText& text, int line, int level)
{
    if (level != 0)
        text.Set(line, TipText("%s Level", 409), OrdinalText(level));
}

void SetWeaponDpsLine(DelveText& text, const DelveItem& item)
{
    // For thrown weapons the low four bits of b are a number of pieces, not a speed.
    if (ObjectTypeOf(item.typeByte) == kObjectThrown) {
        const Tenths kDps = SignedTenths(TipText("Dps: %d.%d  Num: %d", 421), item.e);
        text.Set(4, kDps.format.c_str(), kDps.whole, kDps.tenth, item.b & 15);
        return;
    }
    // Drops bit 7 of b; the rest is the speed in tenths, so 37 shows as 3.7.
    const int iSpeed = item.b & 127;
    const Tenths kDps = SignedTenths(TipText("Dps: %d.%d  Spd: %d.%d", 422), item.e);
    text.Set(4, kDps.format.c_str(), kDps.whole, kDps.tenth, iSpeed / 10, iSpeed % 10);
}

void SetArmourLines(DelveText& text, const DelveItem& item)
{
    const int iType = ObjectTypeOf(item.typeByte);
    // The armour names count from the first armour type, so type 31 reads entry 0.
    text.Set(2, TipText("%s Armor", 428), OrEmpty(NameAt(GetNameTables().armourTypes, iType - kObjectArmourFirst)));
    text.Set(3, TipText("Factor: %d", 429), item.e);
    text.Set(4, TipText("Absorb: %d%%", 430), item.b);
}

void SetAmmunitionLines(DelveText& text, const DelveItem& item, bool alwaysPlural)
{
    const NameTables& kNames = GetNameTables();
    const bool bArrows = ObjectTypeOf(item.typeByte) == kObjectArrows;
    // Only a count of exactly 1 takes the singular; 0 reads as plural.
    if (item.e == 1 && !alwaysPlural)
        text.Set(2, bArrows ? TipText("%d Arrow", 435) : TipText("%d Bolt", 440), item.e);
    else
        text.Set(2, bArrows ? TipText("%d Arrows", 436) : TipText("%d Bolts", 441), item.e);
    text.Set(3, TipText("%s Damage", 420), kNames.damageTypes[DamageTypeOf(item.typeByte)]);
    SetWeightLine(text, 4, item.weight, false);
    // b packs three two-bit indexes, and the masks keep each within 0 to 3. With b = 39, damage
    // reads entry 3, range entry 1 and accuracy entry 2.
    text.Set(5, TipText("Damage: %s", 437), kNames.ammunitionDamage[item.b & 3]);
    text.Set(6, TipText("Range: %s", 438), kNames.ammunitionRanges[(item.b >> 2) & 3]);
    text.Set(7, TipText("Accuracy: %s", 439), kNames.ammunitionAccuracy[(item.b >> 4) & 3]);
}

// The hundreds select the table and the remainder the entry: with maxOpening 9, code 104 reads
// defender entry 4, while 50 or 110 returns false and leaves the line alone. maxOpening must stay
// below 100, or the attacker range would take the defender codes.
bool SetOpeningLine(DelveText& text, int line, int opening, int maxOpening)
{
    const NameTables& kNames = GetNameTables();
    if (opening >= 0 && opening <= maxOpening)
        text.Set(line, TipText("Opening: %s", 412), OrEmpty(NameAt(kNames.attackerOpenings, opening)));
    else if (opening >= 100 && opening <= 100 + maxOpening)
        text.Set(line, TipText("Opening: %s", 412), OrEmpty(NameAt(kNames.defenderOpenings, opening - 100)));
    else if (opening >= 200 && opening <= 200 + maxOpening)
        text.Set(line, TipText("Positional: %s", 413), OrEmpty(NameAt(kNames.stylePositions, opening - 200)));
    else
        return false;
    return true;
}

void SetInstrumentLine(DelveText& text, int line, int requirement)
{
    // A requirement without a name leaves the line as it was.
    if (const char* pcName = NameAt(GetNameTables().songRequirements, requirement))
        text.Set(line, "%s", pcName);
}

void ComposeItemDelve(DelveText& text, const DelveItem& item, int playerLevel)
{
    const NameTables& kNames = GetNameTables();
    const int iType = ObjectTypeOf(item.typeByte);
    text.colour = ItemConColour(item.level, playerLevel);
    // Names go through "%s" so that a percent sign in one is printed, not read as a format.
    text.Set(1, "%s", item.name);
    AppendConMarker(text.lines[0], text.colour);
    if (iType >= kObjectWeaponFirst && iType <= kObjectWeaponLast) {
        SetWeaponLines(text, item);
        return;
    }
    if (iType >= kObjectArmourFirst && iType <= kObjectArmourLast) {
        SetArmourLines(text, item);
        SetWeightLine(text, 5, item.weight, false);
        SetConditionLines(text, 6, item);
        return;
    }
    // Weapons and armour have returned by now, leaving type 0 and types 41 to 63.
    switch (iType) {
    case kObjectMagical:
        text.Set(2, "%s", TipText("Magical Item", 431));
        text.Set(3, TipText("Level %d Item", 432), item.level);
        SetWeightLine(text, 5, item.weight, false);
        SetConditionLines(text, 6, item);
        return;
    case kObjectShield:
        if (const char* pcSize = NameAt(kNames.shieldSizes, item.e))
            text.Set(2, TipText("%s Shield", 433), pcSize);
        SetWeightLine(text, 5, item.weight, false);
        text.Set(6, TipText("Level: %d", 445), item.level);
        SetConditionLines(text, 7, item);
        return;
    case kObjectArrows:
    case kObjectBolts: SetAmmunitionLines(text, item, false); return;
    case kObjectInstrument:
        if (const char* pcInstrument = NameAt(kNames.instruments, item.e))
            text.Set(2, TipText("%s Instrument", 442), pcInstrument);
        SetWeightLine(text, 5, item.weight, false);
        SetConditionLines(text, 6, item);
        return;
    case kObjectPoison:
        text.Set(2, "%s", TipText("Poison", 443));
        text.Set(3, TipText("%d count", 444), item.e);
        text.Set(4, TipText("Level %d", 445), item.level);
        SetWeightLine(text, 5, item.weight, false);
        return;
    case kObjectTincture:
    case kObjectGem:
        text.Set(2, "%s", iType == kObjectTincture ? TipText("Alchemy Tincture", 991) : TipText("Spellcraft Gem", 995));
        text.Set(4, TipText("Level %d", 445), item.level);
        SetWeightLine(text, 5, item.weight, false);
        if (item.quality != 0)
            text.Set(7, TipText("Quality: %d%%", 994), item.quality);
        return;
    case kObjectGarden:
        text.Set(2, "%s", TipText("Garden object", 1302));
        text.Set(3, TipText("Width %d", 1303), item.b & 15);
        // For garden objects the low four bits of flags are the height; width comes from the same
        // bits of b.
        text.Set(4, TipText("Height %d", 1304), item.flags & 15);
        SetWeightLine(text, 5, item.weight, false);
        return;
    default:
        if (iType < kObjectPlainFirst || iType > kObjectPlainLast)
            text.Set(2, TipText("%d count", 444), CountOf(item));
        SetWeightLine(text, 5, item.weight, false);
        return;
    }
}

void ComposeConcentrationDelve(DelveText& text, const char* name, int points, const char* target)
{
    text.Set(1, "%s", OrEmpty(name));
    text.Set(5, TipText("%d Conc. Pts", 447), points);
    text.Set(6, TipText("Target: %s", 448), OrEmpty(target));
}

void ComposeLevelDelve(DelveText& text, int level, const char* name)
{
    text.Set(1, "%s", OrEmpty(name));
    text.Set(2, TipText("%s Level", 409), OrdinalText(level));
}

void ShowDelveText(const DelveText& text, int icon)
{
    MiniInfoRecord kRecord;
    kRecord.relation = text.colour;
    // Copies whole fixed-size lines, which stays in bounds only while kMiniInfoLines is at most
    // kDelveLines and kMiniInfoLineSize at most kDelveLineSize.
    for (int i = 0; i < kMiniInfoLines; ++i)
        std::memcpy(kRecord.lines[i], text.lines[i], kMiniInfoLineSize);
    // The values are set before the window is shown, so it does not open on the previous slot's
    // text.
    IFM_SetMiniInfoInline(kRecord, icon);
    IFM_ShowWindow(kDelveWindowKind, 1);
}
