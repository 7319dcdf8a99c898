/*
 * Turns a slot's description into one coloured text. The source number is mapped to a description
 * kind, DescribeSlot fills the numbered lines, and those with text are joined under colour marks.
 * The result stays in one shared string, so the reference BuildSlotTooltip returns changes with
 * the next build.
 */
#include "ui/windows/tooltips/slot_tooltip.h"

#include <utility>

#include "ui/windows/character/stats_window_entries.h"
#include "ui/windows/tooltips/slot_description.h"
#include "ui/windows/tooltips/tooltip_format.h"

namespace {

std::string g_kSlotTooltip;

constexpr std::pair<int, int> kSourceKinds[] = {
    {2, 1},   {4, 28},  {8, 2},   {9, 5},   {10, 3},  {11, 10}, {13, 8},  {14, 9},  {15, 11},
    {16, 6},  {17, 7},  {22, 4},  {34, 12}, {35, 13}, {36, 14}, {37, 15}, {43, 20}, {44, 21},
    {45, 22}, {50, 23}, {52, 24}, {55, 25}, {57, 27}, {60, 29}, {63, 43}, {82, 33}, {83, 31},
    {84, 32}, {85, 34}, {86, 35}, {87, 36}, {90, 39}, {91, 38}, {92, 40}, {94, 37}, {102, 42},
};

constexpr const char* kConMarks[] = {
    "{{!color=165,165,165,255}}", "{{!color=148,239,123,255}}", "{{!color=99,99,251,255}}",
    "{{!color=246,239,0,255}}",   "{{!color=254,131,49,255}}",  "{{!color=245,0,0,255}}",
    "{{!color=173,41,242,255}}",
};

bool HasConColour(int code) { return code >= -2 && code <= 4; }

}  // namespace

int SlotKindOfSource(int source)
{
    // A source without a pair is its own kind: 9 gives 5, while 41 stays 41.
    for (const auto& [iSource, iKind] : kSourceKinds)
        if (iSource == source)
            return iKind;
    return source;
}

// The table starts at code -2, so code 0 reads entry 2 and code 4 the last, entry 6.
const char* SlotColourMark(int code) { return HasConColour(code) ? kConMarks[code + 2] : kTipWhite; }

const std::string& BuildSlotTooltip(int source, int index)
{
    SlotDescription kText;
    const int iKind = SlotKindOfSource(source);
    if (iKind == kDescribeStatsAbility)
        index = StatsWindowEntryNumberAt(index);
    int iIcon = 0;
    DescribeSlot(iKind, kText, iIcon, index, true);
    g_kSlotTooltip.clear();
    // Without a name nothing is shown, whatever the other lines hold.
    if (kText.Line(1)[0] == '\0')
        return g_kSlotTooltip;
    const char* pcRest = HasConColour(kText.colour) ? kTipWhite : kTipGrey;
    g_kSlotTooltip = std::string(SlotColourMark(kText.colour)) + kText.Line(1);
    // Lines 5 to 9 take the colour once, before the first of them.
    bool bColouredBelow = false;
    for (int n : {2, 3, 5, 6, 7, 8, 9}) {
        if (kText.Line(n)[0] == '\0')
            continue;
        g_kSlotTooltip += "\n";
        if (n <= 3 || !bColouredBelow)
            g_kSlotTooltip += pcRest;
        bColouredBelow = bColouredBelow || n >= 5;
        g_kSlotTooltip += kText.Line(n);
    }
    return g_kSlotTooltip;
}

const std::string& SlotTooltipText() { return g_kSlotTooltip; }
