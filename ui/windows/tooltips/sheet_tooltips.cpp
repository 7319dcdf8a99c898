/*
 * Builds the coloured, multi-line texts that break an attribute or resist total into its parts,
 * and picks the free-level and champion texts. The two breakdowns work backwards: they subtract
 * the known bonuses from the total and show the remainder as the base, then add a line for each
 * bonus that applies. They rebuild the string step by step, passing the text so far into the next
 * localized template, so the order of the statements is the order of the lines. The functions keep
 * no state, and out-of-range indexes or states give an empty string.
 */
#include "ui/windows/tooltips/sheet_tooltips.h"

#include <algorithm>

#include "ui/windows/tooltips/tooltip_format.h"

namespace {

struct SheetName {
    int id;
    const char* english;
};

constexpr SheetName kAttributeNames[kTooltipAttributes] = {
    {1370, "Strength"}, {1372, "Dexterity"}, {1371, "Constitution"}, {1373, "Quickness"},
    {1376, "Intelligence"}, {1374, "Piety"}, {1375, "Empathy"}, {1377, "Charisma"},
};

constexpr SheetName kResistNames[kTooltipResists] = {
    {1457, "Crush"}, {1446, "Slash"},  {1447, "Thrust"}, {1400, "Heat"},   {1399, "Cold"},
    {1402, "Matter"}, {1398, "Body"}, {1403, "Spirit"}, {1401, "Energy"},
};

constexpr int kMaxChampionLevel = 10;
constexpr int kMasteredChampionLevel = 11;

// Sheet values come from the service as they are: sums and magnitudes are
// taken in 64 bits so that every value of the fields shows as it is.
using Wide = long long;

// Meant to be printed in front of Magnitude: -7 gives "-" and 7, while 0 gets no sign.
const char* Sign(Wide value) { return value > 0 ? "+" : value < 0 ? "-" : ""; }

// Taking Wide matters for the lowest 32-bit value, -2147483648, whose positive counterpart does
// not fit in an int.
Wide Magnitude(Wide value) { return value < 0 ? -value : value; }

// The buff line's colour and sign.
std::string BuffLead(int buff) { return buff > 0 ? std::string(kTipGreen) + "+" : std::string(kTipRed) + "-"; }

// A localized line whose "%d" take 64-bit values.
template <typename... Args>
std::string WideLine(const char* english, int id, Args... args)
{
    // Since the "%d" of the template are widened, number arguments must be passed as Wide. A plain
    // int would not match its conversion, which is why callers write Wide{a.itemCap}.
    return TipFormat(WideNumbers(TipText(english, id)).c_str(), args...);
}

}  // namespace

std::string AttributeTooltip(const TooltipSheet& sheet, int attribute)
{
    if (attribute < 0 || attribute >= kTooltipAttributes)
        return {};
    const AttributeValues& a = sheet.attributes[attribute];
    const Wide iCapped = std::min(a.item, a.itemCap);
    // Only the capped part of the item bonus counts towards the total. With total 100, buff 10,
    // realm ability 5, item 40 and cap 30, the base is 100 - 10 - 5 - 0 - 30 = 55, and the item
    // line adds that 10 is over the cap. Starting from Wide keeps the whole sum in 64 bits.
    Wide iBase = Wide{a.total} - a.buff - a.realmAbility - a.vampiir - iCapped;
    // The total already has the loss taken off, so it is added back here and shown as a line of
    // its own below.
    if (attribute == kConstitution)
        iBase += sheet.constitutionLoss;
    const SheetName& kName = kAttributeNames[attribute];
    std::string kText = TipFormat("%d", a.total);
    kText = TipFormat(TipText("%s %s%s Total", 2173), kText.c_str(), kTipGrey, TipText(kName.english, kName.id));
    kText = WideLine("%s\n%s%d %sBase", 2174, kText.c_str(), kTipWhite, iBase, kTipGrey);
    if (a.item > 0) {
        kText = WideLine("%s\n%s+%d%s/%s%d %sItem Bonus", 2175, kText.c_str(), kTipGreen, iCapped, kTipGrey,
                         kTipWhite, Wide{a.itemCap}, kTipGrey);
        if (a.item > a.itemCap)
            kText = WideLine("%s (%s%d %sover cap)", 2176, kText.c_str(), kTipWhite, Wide{a.item} - a.itemCap,
                             kTipGrey);
    }
    // The template begins with a "%s" for the text so far. It gets "" here because that text is
    // already in kText and the line is appended to it.
    if (a.realmAbility > 0)
        kText.append("\n").append(
            TipFormat(TipText("%s%s+%d %sRealm Ability Bonus", 2177), "", kTipGreen, a.realmAbility, kTipGrey));
    // Zero must be kept out, since BuffLead would give it a red minus. The sign comes from
    // BuffLead, so the number is passed as a magnitude.
    if (a.buff != 0)
        kText.append("\n").append(BuffLead(a.buff)).append(
            WideLine("%s%d %sBuffs/Debuffs", 2178, "", Magnitude(a.buff), kTipGrey));
    if (a.vampiir > 0)
        kText = TipFormat(TipText("%s\n%s+%d %sVampiir Bonus", 2179), kText.c_str(), kTipGreen, a.vampiir, kTipGrey);
    if (attribute == kConstitution && sheet.constitutionLoss != 0)
        kText = TipFormat(TipText("%s\n%s-%d %sCon Loss", 2180), kText.c_str(), kTipRed, sheet.constitutionLoss,
                          kTipGrey);
    return kText;
}

std::string ResistTooltip(const TooltipSheet& sheet, int resist)
{
    if (resist < 0 || resist >= kTooltipResists)
        return {};
    const ResistValues& r = sheet.resists[resist];
    const Wide iCapped = std::min(r.item, r.itemCap);
    // The base can fall below zero: total 10, buff 20 and item 5 leave -15. That is why its sign
    // is written separately further down.
    const Wide iBase = Wide{r.total} - r.buff - iCapped;
    const SheetName& kName = kResistNames[resist];
    std::string kText = TipFormat("%s%lld%% / ", Sign(r.total), Magnitude(r.total));
    kText += TipFormat("%s%lld%%", Sign(r.second), Magnitude(r.second));
    kText = TipFormat(TipText("%s %s%s Total", 2173), kText.c_str(), kTipGrey, TipText(kName.english, kName.id));
    kText = TipFormat("%s\n%s", kText.c_str(), kTipWhite);
    kText.append(Sign(iBase)).append(WideLine("%s%d%% %sBase", 2188, "", Magnitude(iBase), kTipGrey));
    if (r.item > 0) {
        kText = WideLine("%s\n%s+%d%%%s / %s%d%% %sItem Bonus", 2189, kText.c_str(), kTipGreen, iCapped, kTipGrey,
                         kTipWhite, Wide{r.itemCap}, kTipGrey);
        if (r.item > r.itemCap)
            kText = WideLine("%s (%s%d%% %sover cap)", 2190, kText.c_str(), kTipWhite, Wide{r.item} - r.itemCap,
                             kTipGrey);
    }
    if (r.buff != 0)
        kText.append("\n").append(BuffLead(r.buff)).append(
            WideLine("%s%d%% %sBuffs/Debuffs", 2191, "", Magnitude(r.buff), kTipGrey));
    return kText;
}

std::string FreeLevelTooltip(int state)
{
    switch (state) {
    case 1: return TipText("Above the max level to obtain a free level", 2181);
    case 2: return TipText("Now eligible for a free level", 2182);
    // "%time%" is left in the text for the caller to replace. The text must not go through a
    // printf-style formatter first, which would read "%ti" as a conversion.
    case 3: return TipText("%time% until a free level", 2183);
    case 4: return TipText("One level and %time% until a free level", 2184);
    case 5: return TipText("One level until a free level.", 2186);
    default: return {};
    }
}

std::string FreeLevelTime(int minutes)
{
    // Hours wrap at 24 and minutes at 60: 1573 minutes give 1 day, 26 % 24 = 2 hours and 13
    // minutes.
    return TipFormat(TipText("%d days %d hours %d minutes", 2185), minutes / 1440, minutes / 60 % 24, minutes % 60);
}

std::string ChampionTooltip(int level, int experience)
{
    if (level == 0)
        return TipText("You are not yet on the path of the champion.", 2263);
    if (level >= 1 && level <= kMaxChampionLevel) {
        // Each full 1000 experience counts as one more level, and the rest is dropped. Level 3
        // with 2500 gives 5; level 10 with 1000 gives 11, which is past the maximum and selects
        // the other text.
        const int iNext = level + experience / 1000;
        if (iNext <= kMaxChampionLevel)
            return TipFormat(TipText("Earning champion level %d experience", 2261), iNext);
        return TipText("You have earned the maximum amount of champion level experience.", 2262);
    }
    if (level == kMasteredChampionLevel)
        return TipText("You have mastered the path of the champion.", 2264);
    return {};
}
