/*
 * Builds the node name of a body part from its slot and part number, with the suffix style chosen
 * by template kind.
 */
#include "game/figures/templates/figure_part_names.h"

#include <algorithm>

#include "util/text/bounded_text.h"

namespace {

constexpr const char* kSlotNames[] = {"Head", "Body", "Lbody", "Legs", "Boots", "Arms", "Gloves", "Cloak", "Hair", "Lod"};

// Both suffix tables need 28 entries, since one range check on the part number guards them both.
constexpr const char* kNumberSuffixes[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                           "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
                                           "20", "21", "22", "23", "24", "25", "26", "27"};

constexpr const char* kClassicSuffixes[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "1b", "2b", "3b",
                                            "4b", "5b", "6b", "1a", "1c", "1d", "A1", "A2", "A3", "A4",
                                            "A5", "A6", "B1", "B2", "B3", "B4", "B5", "B6"};

constexpr std::size_t kMaxPartName = 32;

}  // namespace

const char* GetFigurePartSlotName(int slot)
{
    return slot >= 0 && slot <= 9 ? kSlotNames[slot] : "unknown";
}

const char* GetFigurePartSuffix(int part, int kind)
{
    // Tested before the range check, which would otherwise turn 28 into "XX".
    if (part == kBarePartNumber)
        return "";
    if (part < 0 || part > 27)
        return "XX";
    return (kind == 2 || kind == 3) ? kNumberSuffixes[part] : kClassicSuffixes[part];
}

void MakeFigurePartName(int slot, int part, char* pcOut, std::size_t uiSize, int kind)
{
    // For slot 1 and part 7, kind 3 gives "Body7" and kind 0 gives "Body1b"; part 28 gives plain
    // "Body". The limit of 32 includes the terminator and holds even for a larger buffer.
    FormatBounded(pcOut, std::min(uiSize, kMaxPartName), "%s%s", GetFigurePartSlotName(slot),
                  GetFigurePartSuffix(part, kind));
}
