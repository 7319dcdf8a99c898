/*
 * Holds the fixed table that ties a key of the layout file to a window, the order of its numbers,
 * its default text and its rules for opening and sizing. Code that handles the layout walks the
 * table by pointer and count or looks up a single key. Two helpers stand beside it: one turns a
 * message colour's table and entry into a store key, the other turns older chat sizes in units
 * into pixels. The table is constant, so the only thing a caller can change through these
 * functions is the colour value found in the store.
 */
#include "ui/manager/layout/layout_lines.h"

#include <strings.h>

#include <climits>
#include <cstdio>
#include <iterator>

#include "ui/framework/data/interface_data_store.h"

#include "ui/manager/core/window_index.h"

namespace {

using O = OpenRule;
using S = SizeRule;

// Each letter of the third column names the number at the same place in the line: x and y
// position, w and h size, a alpha, t text alpha, s shown, 0 a number written as zero, o a number
// carried over. For "Bank", "xy0awho" with "6,22,0,100,300,430,0" puts the window at 6,22 with
// alpha 100 and a size of 300 by 430. The layout writer goes through the rows in this order, and
// it compares the keys "LFG" and "HookpointStore" by exact spelling, so renaming either changes
// what is written.
constexpr LayoutLine kLines[] = {
    {"MiniGroup", kWindowMiniGroup, "xysat", "6,450,0,100", O::AsShown, S::None, false},
    {"MiniConc", kWindowConcentration, "xysawht", "6,450,0,100,128,104,100", O::AsShown, S::Positive, false},
    {"MiniFriends", kWindowMiniFriends, "xysawht", "6,450,0,100,128,98,100", O::AsShown, S::Positive, false},
    {"MiniPet", kWindowMiniPet, "xysat", "6,450,0,100,128,104,100", O::Closed, S::None, false},
    {"Siege", kWindowSiege, "xyat", "100,100,100,100", O::Unchanged, S::None, false},
    {"GroupFinder", kWindowGroupResults, "xy0at", "50,50,0,100", O::Closed, S::None, false},
    {"LFG", kWindowLookingForGroup, "xyat", "50,50,100,100", O::Unchanged, S::None, false},
    {"TimeDisplay", kWindowClock, "xysat", "100,100,100,100", O::ShownIsOne, S::None, false},
    {"HousingIntOptions", kWindowHousingIntOptions, "xya", "200, 200, 100", O::Closed, S::None, false},
    {"HousingExtOptions", kWindowHousingExtOptions, "xya", "300, 200, 100", O::Closed, S::None, false},
    {"HousingGarden", kWindowHousingGarden, "xya", "200, 500, 100", O::Closed, S::None, false},
    {"HousingFriendPermissions", kWindowHousingLevelPermissions, "xya", "100, 100, 100", O::Closed, S::None, false},
    {"HousingPermissionsList", kWindowHousingPermissionsList, "xya", "100, 100, 100", O::Closed, S::None, false},
    {"HousingIntRotation", kWindowHousingIntRotation, "xya", "100, 100, 100", O::Closed, S::None, false},
    {"MoneySelector", kWindowMoneySelector, "xya", "100, 100, 100", O::Closed, S::None, false},
    {"PlayerMerchant", kWindowPlayerMerchant, "xya", "100, 100, 100", O::Closed, S::None, false},
    {"BazaarQuery", kWindowMarketSearch, "xya", "100, 100, 100", O::Closed, S::None, false},
    {"BazaarResults", kWindowMarketResults, "xya", "100, 100, 100", O::Closed, S::None, false},
    {"LagMeter", kWindowPerformance, "xysaot", "32,0,0,100,1,100", O::AsShown, S::None, false},
    {"Compass", kWindowCompass, "xyosat", "32,16,0,1,100,100", O::ShownIsOne, S::None, false},
    {"TradeWindow", kWindowTrade, "xy0a", "50,50,0,100", O::Closed, S::None, false},
    {"TradeTimer", kWindowTimer, "xy0at", "50,50,0,100,100", O::Closed, S::None, false},
    {"TradeSkillWindow", kWindowTradeSkill, "xysa", "50,50,0,100", O::Closed, S::None, false},
    {"CharInfo", kWindowSummary, "xysato", "666,450,1,100,100,0", O::Opened, S::None, false},
    {"ChannelPicker", kWindowChatConfig, "xy0at", "6,22,0,100,100", O::Closed, S::None, false},
    {"Train", kWindowTrain, "xy0at", "6,22,0,100,100", O::Closed, S::None, false},
    {"Merchant", kWindowMerchant, "xyat", "6,22,100,100", O::Unchanged, S::None, false},
    {"Bank", kWindowVault, "xy0awho", "6,22,0,100,300,430,0", O::Closed, S::Positive, false},
    {"NpcTalk", kWindowInteract, "xy0awht", "6,22,0,100,384,320,100", O::Closed, S::Positive, false},
    {"QuestLog", kWindowNewQuestJournal, "xysawht", "6,22,0,100,512,256,100", O::ShownIsOne, S::Positive, false},
    {"Dialog", kWindowHelpText, "xy0a", "6,22,0,100", O::Closed, S::None, false},
    {"MiniCraft", kWindowMiniCraft, "xy0at", "6,22,0,100,100", O::Closed, S::None, false},
    {"MiniInfo", kWindowMiniInfo, "xy0at", "64,64,0,100,100", O::Closed, S::None, true},
    {"OptionsDialog", kWindowOptions, "xy0a", "256,256,0,100", O::Closed, S::None, false},
    {"CommandWindow", kWindowCommand, "xysat", "500,256,1,100,100", O::AsShown, S::None, true},
    {"InfoPage", kWindowInfo, "xy0awht", "6,22,0,100,300,448,100", O::Closed, S::AtLeast120, false},
    {"BigDialog", kWindowHelpTopics, "xya", "6,22,100", O::Closed, S::None, false},
    {"NewQuest", kWindowNewQuest, "xy0at", "6,22,0,100,100", O::Closed, S::None, false},
    {"NewQuestFinish", kWindowNewQuestFinish, "xy0at", "6,22,0,100,100", O::Closed, S::None, false},
    {"MinoRelic", kWindowMinoRelic, "xy0at", "43,0,0,100,100", O::Closed, S::None, false},
    {"Subclass", kWindowSubclass, "xy0aooo", "6,22,0,100,300,448,100", O::Closed, S::None, false},
    {"MasterLevel", kWindowMasterLevel, "xywhat", "100,100,200,150,100,100", O::Unchanged, S::Positive, false},
    {"Quiver", kWindowQuiver, "xyatswh", "100,100,100,100,0,128,100", O::AsShown, S::Positive, false},
    {"GroupBuffs", kWindowGroupBuffs, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Title", kWindowTitle, "xy0at", "0,0,0,100,100", O::Unchanged, S::None, false},
    {"Mount", kWindowMount, "xy0at", "0,0,0,100,100", O::Unchanged, S::None, false},
    {"Community", kWindowCommunity, "xysato", "0,0,0,100,100,0", O::Unchanged, S::None, false},
    {"Custom0", kWindowCustomFirst + 0, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom1", kWindowCustomFirst + 1, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom2", kWindowCustomFirst + 2, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom3", kWindowCustomFirst + 3, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom4", kWindowCustomFirst + 4, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom5", kWindowCustomFirst + 5, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom6", kWindowCustomFirst + 6, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom7", kWindowCustomFirst + 7, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom8", kWindowCustomFirst + 8, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom9", kWindowCustomFirst + 9, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom10", kWindowCustomFirst + 10, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom11", kWindowCustomFirst + 11, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom12", kWindowCustomFirst + 12, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom13", kWindowCustomFirst + 13, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom14", kWindowCustomFirst + 14, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom15", kWindowCustomFirst + 15, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom16", kWindowCustomFirst + 16, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom17", kWindowCustomFirst + 17, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom18", kWindowCustomFirst + 18, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"Custom19", kWindowCustomFirst + 19, "xyats", "100,100,100,100,0", O::AsShown, S::None, false},
    {"KeepUpgrade", kWindowKeepUpgrade, "xyat", "100,100,100,100", O::Unchanged, S::None, false},
    {"KeepStatus", kWindowKeepStatus, "xyat", "100,100,100,100", O::Unchanged, S::None, false},
    {"HookpointStore", kWindowHookpointStore, "xyat", "100,100,100,100", O::Unchanged, S::None, false},
    {"WarmapKey", kWindowRealmWarKey, "xyat", "100,100,100,100", O::Unchanged, S::None, false},
    {"RealmBonuses", kWindowRealmBonuses, "xyat", "100,100,100,100", O::Unchanged, S::None, false},
    {"MapWindow", kWindowMap, "xyatsoo", "100,100,100,100,0,1,1", O::AsShown, S::None, false},
    {"KeyConfig", kWindowKeyConfig, "xyat", "100,100,100,100", O::Unchanged, S::None, false},
};

}  // namespace

// The array lives as long as the program, so the pointer may be kept. No end marker follows the
// last row; a walk must stop at LayoutLineCount.
const LayoutLine* LayoutLines() { return kLines; }

// Taken from the array itself, so a row added to the table is counted without a change here.
int LayoutLineCount() { return static_cast<int>(std::size(kLines)); }

// A linear search that ignores case, so "mapwindow" finds "MapWindow". The key must not be null,
// because strcasecmp reads it at once. The result points into the table and is null for an unknown
// key, which the caller has to check.
const LayoutLine* FindLayoutLine(const char* pcKey)
{
    // The first match wins, so of two keys that differ only in case the later row would not be
    // found.
    for (const LayoutLine& kLine : kLines)
        if (strcasecmp(kLine.key, pcKey) == 0)
            return &kLine;
    return nullptr;
}

// Maps the sixteen entries of each of the two colour lines to store keys. In table 1, entry 3
// gives "chat3_color"; in table 2 it gives "system19_color". Any table number other than 1 is
// treated as 2. The result may be null, which the layout writer checks before reading the palette
// index, and it is not const, so a caller can also set the colour through it.
DataStoreColor* LayoutMessageColour(InterfaceDataStore& kStore, int iTable, int iEntry)
{
    // Large enough for any int: "system", up to 11 characters of number, "_color" and the
    // terminator take 24 bytes.
    char acKey[32];
    // Entry 6 of table 1 is the exception that lives among the system colours, as "system6_color".
    // It does not collide with table 2, whose entries 0 to 15 are moved up to 16 to 31.
    if (iTable == 1 && iEntry != 6)
        std::snprintf(acKey, sizeof(acKey), "chat%d_color", iEntry);
    else
        std::snprintf(acKey, sizeof(acKey), "system%d_color", iTable == 1 ? iEntry : iEntry + 16);
    return kStore.FindColor(acKey);
}

// Values below the limit count as units of 32 pixels, and values from the limit upwards are
// already pixels. With a limit of 50, 40 gives 1280 while 50 stays 50. Convert a stored value only
// once: 1 gives 32, which is still below 50 and would become 1024 on a second pass.
int ChatSizeInPixels(int iValue, int iUnitLimit)
{
    // The type is long long so that the product below is computed in 64 bits and cannot overflow
    // int on the way.
    constexpr long long kChatUnit = 32;
    if (iValue >= iUnitLimit)
        return iValue;
    const long long llPixels = iValue * kChatUnit;
    // Only the lower end is clamped, for a large negative value such as -100000000, whose product
    // is -3200000000. At the upper end the limit bounds the result: with the limits 50 and 25 used
    // by the layout writer, the largest products are 1568 and 768.
    return llPixels < INT_MIN ? INT_MIN : static_cast<int>(llPixels);
}
