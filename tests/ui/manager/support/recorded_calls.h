/*
 * Turns watched interface calls into plain values that a test can read back. Record receives a
 * call's name and arguments and offers them to nine recorders in turn; a recorder that knows the
 * name writes into the static structs behind the Recorded functions and returns true, and one that
 * doesn't returns false to pass the call on. A name that no recorder knows reaches Answer, which
 * replies to a few queries from the same structs, so a test can set fields beforehand to steer the
 * code it runs. kInstalled hooks Record up during static initialization, without a step in the
 * test.
 */
#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <span>
#include <string_view>

#include "tests/support/watched_arguments.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_champion.h"
#include "ui/manager/calls/ifm_combat.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/calls/ifm_figure_view.h"
#include "ui/manager/calls/ifm_frontier.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/manager/calls/ifm_info.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/calls/ifm_mount.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/calls/ifm_training.h"
#include "ui/manager/calls/ifm_trade.h"

// What the flat calls were handed, recorded through their call watch for the
// tests of their callers: every test program that includes this header
// installs the recorder. Each family keeps the last values and counts the
// calls; a test resets a family by assigning it a fresh value.

struct InterfaceHelpCalls {
    int tips = 0;
    // Starts at -1 so that a recorded 0 can be told from no call at all; the other fields that
    // start at -1 work the same way.
    int lastTip = -1;
    char lastTitle[64] = {};
    int housingTopics = 0;
    int lastHousingTopic = -1;
    char lastHousingTitle[128] = {};
};
// The static inside an inline function is one object for the whole program, so the recorder and
// every test source see the same values. It is built on first use, and the returned reference lets
// a test assign a fresh struct in place.
inline InterfaceHelpCalls& RecordedInterfaceHelpCalls() {
    static InterfaceHelpCalls calls;
    return calls;
}

struct InterfaceSocialCalls {
    int friendsCalls = 0;
    int friendsCount = 0;
    // Only the first row of the friends list is kept, cut to 31 characters; friendsCount tells how
    // many the caller passed.
    char firstFriend[32] = {};
    int lastRefreshedWindow = -1;
    char secondLevel[16] = {};
    // Arguments 1 to 3 of IFM_SetSecondTarget, in that order; argument 0 is the text in
    // secondLevel.
    int secondValues[3] = {};
    int secondCalls = 0;
    int iconCount = 0;
    int icons[kSecondTargetSpellIcons] = {};
    std::int32_t lastMarker[5] = {};
    std::int32_t removedMarker = 0;
    int stateTable = -1;
    int stateEntry = -1;
    std::int32_t stateValue = 0;
};
inline InterfaceSocialCalls& RecordedInterfaceSocialCalls() {
    static InterfaceSocialCalls calls;
    return calls;
}

// A clear only raises interactClears. The line count, the last line and the title stay as they
// were, so a test that wants to see what follows a clear must reset the family first.
struct InterfaceDialogCalls {
    int helpTexts = 0;
    int lastHelpKind = -1;
    char lastHelpText[512] = {};
    int interactClears = 0;
    int interactLines = 0;
    char lastInteractLine[512] = {};
    char lastInteractTitle[64] = {};
};
inline InterfaceDialogCalls& RecordedInterfaceDialogCalls() {
    static InterfaceDialogCalls calls;
    return calls;
}

struct InterfaceCommandCalls {
    int macros = 0;
    char lastMacroName[64] = {};
    char lastMacroText[256] = {};
    int clockToggles = 0;
    // All three start at 1, so a quickbar no call has touched reads as enabled.
    int quickbarEnabled[3] = {1, 1, 1};
    int lastBankQuickbar = -1;
    int lastBank = -1;
    int scrollToggles = 0;
};
inline InterfaceCommandCalls& RecordedInterfaceCommandCalls() {
    static InterfaceCommandCalls calls;
    return calls;
}

// Filled by IFM_SetCharacterFigure, whose arguments come as figure, size, animation and the shown
// flag.
struct FigureViewValues {
    int figure = 0;
    int size = 0;
    int animation = 0;
    int calls = 0;
    bool shown = false;
};
inline FigureViewValues& RecordedFigureView() {
    static FigureViewValues calls;
    return calls;
}

// Filled by IFM_SetMountFigure, which takes the size before the figure, the reverse of the
// character's call.
struct MountWindowValues {
    int viewSize = 0;
    int viewFigure = 0;
    int viewAnimation = 0;
    int viewCalls = 0;
    bool viewShown = false;
};
inline MountWindowValues& RecordedMountWindow() {
    static MountWindowValues calls;
    return calls;
}

struct InterfaceChampionCalls {
    int trees = 0;
    // A copy of the whole set from the latest call; trees counts how many sets came before and
    // including it.
    ChampionLineSet tree;
};
inline InterfaceChampionCalls& RecordedInterfaceChampionCalls() {
    static InterfaceChampionCalls calls;
    return calls;
}

struct InterfaceHousingCalls {
    int listCalls = 0;
    HouseWindowLists lists;
    int appearanceCalls = 0;
    HouseAppearanceLists appearance;
    // Permission entries are counted only; what an entry held is not kept.
    int permissionEntries = 0;
    int permissionClears = 0;
};
inline InterfaceHousingCalls& RecordedInterfaceHousingCalls() {
    static InterfaceHousingCalls calls;
    return calls;
}

struct InterfaceInfoCalls {
    int infoClears = 0;
    char title[128] = {};
    int infoLines = 0;
    int lastColumn = -1;  // -1 for a plain line
    char lastInfoLine[1024] = {};
    int textClears = 0;
    int textLines = 0;
    int lastMore = -1;
    char lastTextLine[1024] = {};
    int listEntries = 0;
    int lastListValue = 0;
    char lastListText[64] = {};
};
inline InterfaceInfoCalls& RecordedInterfaceInfoCalls() {
    static InterfaceInfoCalls calls;
    return calls;
}

// The keep values have no call counter, so a test sees only the latest ones, while siege stores
// are counted as well.
struct InterfaceFrontierCalls {
    int keepUpgrade[5] = {};
    char keepUpgradeText[kKeepTextSize] = {};
    int keepStatus[5] = {};
    int siegeStores = 0;
    int siegeCount = 0;
    SiegeStoreLine siegeLines[kSiegeStoreEntries];
};
inline InterfaceFrontierCalls& RecordedInterfaceFrontierCalls() {
    static InterfaceFrontierCalls calls;
    return calls;
}

struct InterfaceHighlightCalls {
    int highlights = 0;
    int lastElement = 0;
    int lastMilliseconds = 0;
    int windowCalls = 0;
    int lastWindow = 0;
    int lastShow = 0;
    // Holds the last non-zero value: a call with 0 leaves it alone, so 300 followed by 0 still
    // reads 300.
    int relicTimer = 0;
    int relicTimerMax = 0;
};
inline InterfaceHighlightCalls& RecordedInterfaceHighlightCalls() {
    static InterfaceHighlightCalls calls;
    return calls;
}

struct InterfaceStoreCalls {
    int storePages = 0;
    int lastStoreWindow = 0;
    char lastTitle[kStoreLineSize] = {};
    StorePageLines lastPage;
    int lastPageNumber = -1;
    int lastPageCount = 0;
    int marketCalls = 0;
    int lastMarketCount = 0;
    // Just the first lastMarketCount rows belong to the latest call; rows behind them may remain
    // from a longer earlier page.
    MarketRowView lastMarketRows[kMarketPageRows];
    int itemListRefreshes = 0;
    int merchantSelectionClears = 0;
    int selectMode = 0;
    // No recorder writes this, not even the one for IFM_ShowWindow, so it stays -1 until a test
    // sets it to make a window count as shown.
    int shownWindow = -1;  // the one window IFM_IsWindowShown reports shown
};
inline InterfaceStoreCalls& RecordedInterfaceStoreCalls() {
    static InterfaceStoreCalls calls;
    return calls;
}

struct InterfaceItemCalls {
    // These two are what the dragged-object queries answer with. A test sets them to stage a drag;
    // among the recorders only IFM_CancelDrag writes them, putting back 0 and -1.
    int dragSlot = 0;
    int dragKind = -1;
    int modalFlag = -1;
    int dragCancels = 0;
    int swappedA = -1;
    int swappedB = -1;
    // One counter for each ItemList value, indexed by the enumerator's number.
    int listRefreshes[5] = {};
    int heldWeaponMode = -1;
    char vaultTitle[kItemLineNameSize] = {};
    int merchantRefreshes = 0;
    int tradePartnerCalls = 0;
    TradeItemRecords tradePartnerRecords = {};
    std::int32_t tradePartnerCoins[kTradeOfferCoins] = {};
    int tradeOwnCalls = 0;
    std::int32_t tradeOwnSlots[kTradeOfferRows] = {};
    std::int32_t tradeOwnCoins[kTradeOfferCoins] = {};
    // Both acceptances come from one IFM_SetTradeAcceptance call, so they leave -1 together.
    int playerAcceptance = -1;
    int partnerAcceptance = -1;
    char partnerName[kItemLineNameSize] = {};
    int petItemRefreshes = 0;
    char timedActionTitle[kItemLineNameSize] = {};
    int chooserValues[4] = {};
};
inline InterfaceItemCalls& RecordedInterfaceItemCalls() {
    static InterfaceItemCalls calls;
    return calls;
}

struct InterfaceListCalls {
    int sheetCalls = 0;
    SheetLists sheet;
    int abilityLineCalls = 0;
    AbilityLineTable abilityLines;
    // One IFM_SetLineTables call brings both the spell and the style table, hence a single counter
    // for the two.
    int lineTableCalls = 0;
    SkillLineTable spellLines;
    SkillLineTable styleLines;
    int quickbarRefreshes = 0;
    int linesReady = 0;  // the last flag set
    int barCalls = 0;
    EffectsBar bar;
    // Counts updates of a single entry's time; barCalls counts replacements of the whole bar. An
    // update changes the lastTimer fields and leaves bar untouched.
    int effectTimers = 0;
    int lastTimerEntry = -1;
    int lastTimerMilliseconds = 0;
    int spellListCalls = 0;
    int spellListCount = 0;
    SpellListRow spellList[150];
    int trainerCalls = 0;  // calls of the skill list
    TrainerListRow trainerFirst[kTrainerListEntries];
    // Filled by IFM_SetTrainRealmSkills, which does not raise trainerCalls.
    TrainerListRow trainerSecond[kTrainerListEntries];
    int interfaceListCalls = 0;
    int interfaceListCount = 0;
    InterfaceListRow interfaceList[kInterfaceListEntries];
    // The entry timers: kind 0 spell line, 1 skill, 2 style, 3 ability.
    int entryTimers = 0;
    // The three timer arrays are parallel and hold the last eight calls, written round in a ring;
    // entryTimers keeps the full total.
    int timerKind[8] = {};
    int timerPosition[8] = {};
    int timerMilliseconds[8] = {};
};
inline InterfaceListCalls& RecordedInterfaceListCalls() {
    static InterfaceListCalls calls;
    return calls;
}

// What the new quest windows were last given.
struct QuestWindowView {
    char title[kQuestTitleSize] = {};
    // The one text here that grows: each appended line joins the earlier ones until
    // IFM_ClearNewQuestText empties it. The other fields are overwritten.
    char text[kQuestWindowTextSize] = {};
    std::int32_t money[4] = {};  // platinum, gold, silver, copper
    // The position in the array is the index the caller gave, so unset lines keep their default
    // values.
    QuestItemLine rewards[kQuestRewardLines];
    QuestItemLine optional[kQuestRewardLines];
    char chooseLine[64] = {};
    int experience = 0;
};

struct InterfaceQuestCalls {
    QuestWindowView quest;
    int journalCalls = 0;
    int journalCount = 0;
    bool journalByZone = false;
    char task[kQuestTitleSize] = {};
    char firstQuest[kQuestTitleSize] = {};
    int firstQuestLevel = 0;
    int firstGoalLevel = 0;
    int searchCount = 0;
    SearchListEntry search[kSearchListEntries];
};
inline InterfaceQuestCalls& RecordedInterfaceQuestCalls() {
    static InterfaceQuestCalls calls;
    return calls;
}

// The last combat mode; -1 before any.
inline int& RecordedInterfaceCombatMode() {
    static int mode = -1;
    return mode;
}

namespace recorded_calls {

using watched_arguments::Argument;
using watched_arguments::Arguments;
using watched_arguments::Int;

// Turns a null text argument into an empty string, so the copies and the %s formats below never
// get a null pointer from it.
inline const char* Text(Arguments arguments, std::size_t index) {
    const char* text = Argument<const char*>(arguments, index);
    return text != nullptr ? text : "";
}

// Copies text into a fixed array whose size the compiler deduces, cutting it to N - 1 characters
// and always ending it with a null: secondLevel, with 16, keeps 15. The text goes through "%s" so
// that a percent sign in it is copied as it stands. It must not be null.
template <std::size_t N>
void Keep(char (&out)[N], const char* text) {
    std::snprintf(out, N, "%s", text);
}

// Both arrays share T and N, so a recorded field whose length or element type differs from the
// call's argument fails to compile instead of copying too much or too little.
template <class T, std::size_t N>
void KeepArray(T (&out)[N], const T (&values)[N]) {
    std::copy(std::begin(values), std::end(values), out);
}

// Like the other recorders, returns true when it has recorded the call and false when the name is
// not its own. That false is what lets Record try the next one, so a new branch belongs before the
// final else.
inline bool RecordHelpAndDialogs(std::string_view call, Arguments a) {
    InterfaceHelpCalls& help = RecordedInterfaceHelpCalls();
    InterfaceDialogCalls& dialogs = RecordedInterfaceDialogCalls();
    if (call == "IFM_ShowHousingHelp") {
        ++help.housingTopics;
        help.lastHousingTopic = Int(a, 0);
        Keep(help.lastHousingTitle, Text(a, 1));
    } else if (call == "IFM_ShowHelpTopic") {
        ++help.tips;
        Keep(help.lastTitle, Text(a, 0));
        help.lastTip = Int(a, 1);
    } else if (call == "IFM_SetHelpText") {
        ++dialogs.helpTexts;
        Keep(dialogs.lastHelpText, Text(a, 0));
        dialogs.lastHelpKind = Int(a, 1);
    } else if (call == "IFM_ClearInteractText") {
        ++dialogs.interactClears;
    } else if (call == "IFM_AppendInteractText") {
        ++dialogs.interactLines;
        Keep(dialogs.lastInteractLine, Text(a, 0));
    } else if (call == "IFM_SetInteractTitle") {
        Keep(dialogs.lastInteractTitle, Text(a, 0));
    } else {
        return false;
    }
    return true;
}

inline bool RecordSocial(std::string_view call, Arguments a) {
    InterfaceSocialCalls& social = RecordedInterfaceSocialCalls();
    if (call == "IFM_SetMiniFriendsText") {
        ++social.friendsCalls;
        social.friendsCount = Int(a, 1);
        // The argument points to rows of 32 characters. With a count of 0 the rows are not read at
        // all and the first friend becomes empty.
        const char* first = social.friendsCount > 0 ? Argument<const char (*)[32]>(a, 0)[0] : "";
        // The length is capped at 31 and the null added afterwards, so a name that fills its whole
        // row without a terminator is still read within the row.
        const std::size_t length = strnlen(first, sizeof social.firstFriend - 1);
        std::copy_n(first, length, social.firstFriend);
        social.firstFriend[length] = '\0';
    } else if (call == "IFM_RefreshWindow") {
        social.lastRefreshedWindow = Int(a, 0);
    } else if (call == "IFM_SetSecondTarget") {
        ++social.secondCalls;
        Keep(social.secondLevel, Text(a, 0));
        // Shifted by one because argument 0 is the level text: secondValues[0] comes from argument
        // 1, secondValues[2] from argument 3.
        for (int i = 0; i < 3; ++i) social.secondValues[i] = Int(a, 1 + i);
    } else if (call == "IFM_SetSecondTargetIcons") {
        social.iconCount = Int(a, 1);
        // Copies as many icons as the caller announced; entries beyond iconCount keep their
        // earlier values.
        std::copy_n(Argument<const int*>(a, 0), social.iconCount, social.icons);
    } else if (call == "IFM_AddRealmMapMarker") {
        KeepArray(social.lastMarker, Argument<std::int32_t[5]>(a, 0));
    } else if (call == "IFM_RemoveRealmMapMarker") {
        social.removedMarker = Int(a, 0);
    } else if (call == "IFM_SetRealmMapState") {
        social.stateTable = Int(a, 0);
        social.stateEntry = Int(a, 1);
        social.stateValue = Int(a, 2);
    } else {
        return false;
    }
    return true;
}

inline bool RecordCommandsAndViews(std::string_view call, Arguments a) {
    InterfaceCommandCalls& commands = RecordedInterfaceCommandCalls();
    if (call == "IFM_SetMacro") {
        ++commands.macros;
        Keep(commands.lastMacroName, Text(a, 0));
        Keep(commands.lastMacroText, Text(a, 1));
    } else if (call == "IFM_ToggleClock") {
        ++commands.clockToggles;
    } else if (call == "IFM_SetQuickbarEnabled") {
        // The first argument picks the quickbar and the second is its new state, so the states of
        // the other quickbars are kept.
        commands.quickbarEnabled[Int(a, 0)] = Int(a, 1);
    } else if (call == "IFM_CallWindowSlot") {
        commands.lastBankQuickbar = Int(a, 0);
        commands.lastBank = Int(a, 1);
    } else if (call == "IFM_ToggleChatScrolling") {
        ++commands.scrollToggles;
    } else if (call == "IFM_SetCharacterFigure") {
        FigureViewValues& view = RecordedFigureView();
        view.figure = Int(a, 0);
        view.size = Int(a, 1);
        view.animation = Int(a, 2);
        ++view.calls;
        view.shown = Argument<bool>(a, 3);
    } else if (call == "IFM_SetMountFigure") {
        // Size is argument 0 and figure argument 1 here; taking the order from the character
        // branch above would swap them.
        MountWindowValues& mount = RecordedMountWindow();
        mount.viewSize = Int(a, 0);
        mount.viewFigure = Int(a, 1);
        mount.viewAnimation = Int(a, 2);
        ++mount.viewCalls;
        mount.viewShown = Argument<bool>(a, 3);
    } else if (call == "IFM_SetSubclassData") {
        ++RecordedInterfaceChampionCalls().trees;
        // The set is copied, so the test can still read it after the caller's own set has gone.
        RecordedInterfaceChampionCalls().tree = Argument<ChampionLineSet>(a, 0);
    } else if (call == "IFM_SetCombatMode") {
        RecordedInterfaceCombatMode() = Int(a, 0);
    } else {
        return false;
    }
    return true;
}

// The three clear calls are counted without touching the recorded lines or titles, so a line
// appended before a clear still reads as the last one.
inline bool RecordHousingAndInfo(std::string_view call, Arguments a) {
    InterfaceHousingCalls& housing = RecordedInterfaceHousingCalls();
    InterfaceInfoCalls& info = RecordedInterfaceInfoCalls();
    if (call == "IFM_SetHouseLists") {
        ++housing.listCalls;
        housing.lists = Argument<HouseWindowLists>(a, 0);
    } else if (call == "IFM_SetHouseAppearance") {
        ++housing.appearanceCalls;
        housing.appearance = Argument<HouseAppearanceLists>(a, 0);
    } else if (call == "IFM_SetHousePermissionEntry") {
        ++housing.permissionEntries;
    } else if (call == "IFM_ClearHousePermissionEntries") {
        ++housing.permissionClears;
    } else if (call == "IFM_ClearInfoText") {
        ++info.infoClears;
    } else if (call == "IFM_SetInfoTitle") {
        Keep(info.title, Text(a, 0));
    } else if (call == "IFM_AppendInfoText") {
        ++info.infoLines;
        // Put back to -1 on every plain line, or the column of an earlier IFM_AppendInfoTextAlt
        // call would seem to belong to this line.
        info.lastColumn = -1;
        Keep(info.lastInfoLine, Text(a, 0));
    } else if (call == "IFM_AppendInfoTextAlt") {
        ++info.infoLines;
        // The column comes first in this variant, which moves the text to argument 1. Both
        // variants add to the same infoLines counter.
        info.lastColumn = Int(a, 0);
        Keep(info.lastInfoLine, Text(a, 1));
    } else if (call == "IFM_ClearTextWindow") {
        ++info.textClears;
    } else if (call == "IFM_AddTextLine") {
        ++info.textLines;
        Keep(info.lastTextLine, Text(a, 0));
        info.lastMore = Int(a, 1);
    } else if (call == "IFM_AddListEntry") {
        ++info.listEntries;
        info.lastListValue = Int(a, 0);
        Keep(info.lastListText, Text(a, 1));
    } else {
        return false;
    }
    return true;
}

inline bool RecordFrontierAndHighlights(std::string_view call, Arguments a) {
    InterfaceFrontierCalls& frontier = RecordedInterfaceFrontierCalls();
    InterfaceHighlightCalls& highlight = RecordedInterfaceHighlightCalls();
    if (call == "IFM_SetKeepUpgrade") {
        // Arguments 0 to 4 are the numbers, and the text follows as argument 5.
        for (int i = 0; i < 5; ++i) frontier.keepUpgrade[i] = Int(a, static_cast<std::size_t>(i));
        Keep(frontier.keepUpgradeText, Text(a, 5));
    } else if (call == "IFM_SetKeepStatus") {
        for (int i = 0; i < 5; ++i) frontier.keepStatus[i] = Int(a, static_cast<std::size_t>(i));
    } else if (call == "IFM_SetHookpointStore") {
        ++frontier.siegeStores;
        frontier.siegeCount = Int(a, 1);
        // The count is stored first because it also sets how many lines are copied; lines past it
        // are left over from earlier calls.
        std::copy_n(Argument<const SiegeStoreLine*>(a, 0), frontier.siegeCount, frontier.siegeLines);
    } else if (call == "IFM_HighlightElementFor") {
        ++highlight.highlights;
        highlight.lastElement = Int(a, 0);
        highlight.lastMilliseconds = Int(a, 1);
    } else if (call == "IFM_ShowWindow") {
        // Only notes the request. The answer to IFM_IsWindowShown comes from the store family's
        // shownWindow, which this leaves as it is.
        ++highlight.windowCalls;
        highlight.lastWindow = Int(a, 0);
        highlight.lastShow = Int(a, 1);
    } else if (call == "IFM_SetRelicTimer") {
        // A zero is passed over, so that a caller clearing the timer does not wipe the value a
        // test wants to check. The call still counts as recorded.
        if (Int(a, 0) != 0) highlight.relicTimer = Int(a, 0);
    } else if (call == "IFM_SetRelicTimerMax") {
        if (Int(a, 0) != 0) highlight.relicTimerMax = Int(a, 0);
    } else {
        return false;
    }
    return true;
}

inline bool RecordStores(std::string_view call, Arguments a) {
    InterfaceStoreCalls& store = RecordedInterfaceStoreCalls();
    if (call == "IFM_RefreshItemLists") {
        ++store.itemListRefreshes;
    } else if (call == "IFM_SetSelectMode") {
        store.selectMode = Int(a, 0);
    } else if (call == "IFM_SetStorePage") {
        ++store.storePages;
        store.lastStoreWindow = Int(a, 0);
        Keep(store.lastTitle, Text(a, 1));
        // The page's lines are copied whole, with the window and title before them and the page
        // number and count after them in the argument order.
        store.lastPage = Argument<StorePageLines>(a, 2);
        store.lastPageNumber = Int(a, 3);
        store.lastPageCount = Int(a, 4);
    } else if (call == "IFM_SetMarketRows") {
        ++store.marketCalls;
        store.lastMarketCount = Int(a, 1);
        std::copy_n(Argument<const MarketRowView*>(a, 0), store.lastMarketCount, store.lastMarketRows);
    } else if (call == "IFM_ClearMerchantSelection") {
        ++store.merchantSelectionClears;
    } else {
        return false;
    }
    return true;
}

inline bool RecordItems(std::string_view call, Arguments a) {
    InterfaceItemCalls& items = RecordedInterfaceItemCalls();
    if (call == "IFM_SetModalFlag") {
        items.modalFlag = Int(a, 0);
    } else if (call == "IFM_CancelDrag") {
        ++items.dragCancels;
        // Back to the starting values, so the dragged-object queries answer as if nothing had ever
        // been dragged.
        items.dragSlot = 0;
        items.dragKind = -1;
    } else if (call == "IFM_SetSwappedSlots") {
        items.swappedA = Int(a, 0);
        items.swappedB = Int(a, 1);
    } else if (call == "IFM_RefreshItemList") {
        // The enumerator's number is the index into listRefreshes, so a new ItemList value needs
        // room in that array.
        ++items.listRefreshes[static_cast<int>(Argument<ItemList>(a, 0))];
    } else if (call == "IFM_SetHeldWeaponMode") {
        items.heldWeaponMode = Int(a, 0);
    } else if (call == "IFM_SetVaultWindowLabel") {
        Keep(items.vaultTitle, Text(a, 0));
    } else if (call == "IFM_RefreshMerchantWindow") {
        ++items.merchantRefreshes;
    } else if (call == "IFM_SetTradeAcceptance") {
        items.playerAcceptance = Int(a, 0);
        items.partnerAcceptance = Int(a, 1);
    } else if (call == "IFM_SetTradePartnerName") {
        Keep(items.partnerName, Text(a, 0));
    } else if (call == "IFM_RefreshPetItems") {
        ++items.petItemRefreshes;
    } else if (call == "IFM_SetTimedActionTitle") {
        Keep(items.timedActionTitle, Text(a, 0));
    } else if (call == "IFM_SetChooserValues") {
        KeepArray(items.chooserValues, Argument<int[4]>(a, 0));
    } else if (call == "IFM_SetTradePartnerItems") {
        ++items.tradePartnerCalls;
        // Copied as raw bytes in one step over the full size of the table, which works for any row
        // layout but needs records that can be copied bytewise.
        std::memcpy(items.tradePartnerRecords, Argument<TradeItemRecords>(a, 0), sizeof items.tradePartnerRecords);
        KeepArray(items.tradePartnerCoins, Argument<std::int32_t[kTradeOfferCoins]>(a, 1));
    } else if (call == "IFM_SetTradeOwnItems") {
        ++items.tradeOwnCalls;
        // Own items are recorded as slot numbers, one for each offer row, where the partner's side
        // arrives as full item records.
        KeepArray(items.tradeOwnSlots, Argument<std::int32_t[kTradeOfferRows]>(a, 0));
        KeepArray(items.tradeOwnCoins, Argument<std::int32_t[kTradeOfferCoins]>(a, 1));
    } else {
        return false;
    }
    return true;
}

inline bool RecordLists(std::string_view call, Arguments a) {
    InterfaceListCalls& lists = RecordedInterfaceListCalls();
    if (call == "IFM_SetSheetLists") {
        ++lists.sheetCalls;
        lists.sheet = Argument<SheetLists>(a, 0);
    } else if (call == "IFM_SetAbilityLines") {
        ++lists.abilityLineCalls;
        lists.abilityLines = Argument<AbilityLineTable>(a, 0);
    } else if (call == "IFM_SetLineTables") {
        ++lists.lineTableCalls;
        // Spell lines are argument 0 and style lines argument 1. Both tables have the same type,
        // so the compiler would not notice a swap.
        lists.spellLines = Argument<SkillLineTable>(a, 0);
        lists.styleLines = Argument<SkillLineTable>(a, 1);
    } else if (call == "IFM_RefreshQuickbarIcons") {
        ++lists.quickbarRefreshes;
    } else if (call == "IFM_SetLinesReady") {
        lists.linesReady = Int(a, 0);
    } else if (call == "IFM_SetEffectsBar") {
        ++lists.barCalls;
        lists.bar = Argument<EffectsBar>(a, 0);
    } else if (call == "IFM_SetEffectTimer") {
        ++lists.effectTimers;
        lists.lastTimerEntry = Int(a, 0);
        lists.lastTimerMilliseconds = Int(a, 1);
    } else if (call == "IFM_SetSpellList") {
        ++lists.spellListCalls;
        lists.spellListCount = Int(a, 1);
        // Only the first spellListCount rows are replaced; a shorter list leaves the tail of a
        // longer earlier one behind it.
        std::copy_n(Argument<const SpellListRow*>(a, 0), lists.spellListCount, lists.spellList);
    } else if (call == "IFM_SetInterfaceList") {
        ++lists.interfaceListCalls;
        lists.interfaceListCount = Int(a, 1);
        std::copy_n(Argument<const InterfaceListRow*>(a, 0), lists.interfaceListCount, lists.interfaceList);
    } else if (call == "IFM_SetEntryTimer") {
        // The slot is taken before the count goes up: the first call lands in slot 0, the eighth
        // in slot 7, and the ninth, with entryTimers at 8, overwrites slot 0. After more than
        // eight calls the newest is at (entryTimers - 1) % 8.
        const int slot = lists.entryTimers % 8;
        lists.timerKind[slot] = Int(a, 0);
        lists.timerPosition[slot] = Int(a, 1);
        lists.timerMilliseconds[slot] = Int(a, 2);
        ++lists.entryTimers;
    } else if (call == "IFM_SetTrainSkills") {
        ++lists.trainerCalls;
        // The whole fixed-size table is copied each time, so no rows of an earlier call survive.
        KeepArray(lists.trainerFirst, Argument<TrainerListRow[kTrainerListEntries]>(a, 0));
    } else if (call == "IFM_SetTrainRealmSkills") {
        KeepArray(lists.trainerSecond, Argument<TrainerListRow[kTrainerListEntries]>(a, 0));
    } else {
        return false;
    }
    return true;
}

// Serves both the fixed and the optional rewards, whose calls share one argument order: index,
// model, name.
inline void KeepReward(QuestItemLine (&lines)[kQuestRewardLines], Arguments a) {
    const int index = Int(a, 0);
    // An index outside the array is dropped without a trace, though the call still counts as
    // recorded.
    if (index < 0 || index >= kQuestRewardLines) return;
    lines[index].model = Int(a, 1);
    Keep(lines[index].name, Text(a, 2));
}

inline bool RecordQuests(std::string_view call, Arguments a) {
    InterfaceQuestCalls& quests = RecordedInterfaceQuestCalls();
    QuestWindowView& view = quests.quest;
    if (call == "IFM_SetNewQuestTitle") {
        Keep(view.title, Text(a, 0));
    } else if (call == "IFM_AppendNewQuestText") {
        // The present length is both the place to write and the part of the room already taken.
        const std::size_t used = std::strlen(view.text);
        // A newline goes in only when text is already there: "One" and then "Two" give "One\nTwo",
        // the second written from offset 3. Text that does not fit is cut, and once the buffer is
        // full the remaining size is 1, so only the terminator is written again.
        std::snprintf(view.text + used, sizeof view.text - used, "%s%s", used > 0 ? "\n" : "", Text(a, 0));
    } else if (call == "IFM_ClearNewQuestText") {
        // Ending the string at its first character is enough, since the next append measures the
        // text with strlen.
        view.text[0] = '\0';
    } else if (call == "IFM_SetNewQuestMoney") {
        KeepArray(view.money, Argument<int[4]>(a, 0));
    } else if (call == "IFM_SetNewQuestExperience") {
        view.experience = Int(a, 0);
    } else if (call == "IFM_SetNewQuestReward") {
        KeepReward(view.rewards, a);
    } else if (call == "IFM_SetNewQuestOptionalReward") {
        KeepReward(view.optional, a);
    } else if (call == "IFM_SetNewQuestOfferValues") {
        // Only the third argument, the text, is kept from this call.
        Keep(view.chooseLine, Text(a, 2));
    } else if (call == "IFM_SetQuestList") {
        const QuestJournalLine* lines = Argument<const QuestJournalLine*>(a, 0);
        const int count = Int(a, 1);
        ++quests.journalCalls;
        quests.journalCount = count;
        quests.journalByZone = Argument<bool>(a, 2);
        Keep(quests.task, count > 0 && lines[0].name ? lines[0].name : "");
        // Cleared on every call, so that a list of one line or none does not show the first quest
        // of an earlier list.
        quests.firstQuest[0] = '\0';
        if (count > 1) {
            Keep(quests.firstQuest, lines[1].name ? lines[1].name : "");
            quests.firstQuestLevel = lines[1].questLevel;
            quests.firstGoalLevel = lines[1].goalLevel;
        }
    } else if (call == "IFM_SetSearchList") {
        quests.searchCount = Int(a, 1);
        std::copy_n(Argument<const SearchListEntry*>(a, 0), quests.searchCount, quests.search);
    } else {
        return false;
    }
    return true;
}

// The queries made without an interface answer from the recorded values.
inline int Answer(std::string_view call, Arguments a) {
    // Exactly one window can count as shown, the one a test put in shownWindow; for any other id
    // the answer is 0.
    if (call == "IFM_IsWindowShown") return Int(a, 0) == RecordedInterfaceStoreCalls().shownWindow ? 1 : 0;
    // One query is watched under two names, the plain one for the slot and this one for the kind.
    // Names are compared whole, so the order of these tests does not matter.
    if (call == "IFM_GetDraggedObject.kind") return RecordedInterfaceItemCalls().dragKind;
    if (call == "IFM_GetDraggedObject") return RecordedInterfaceItemCalls().dragSlot;
    return 0;
}

inline int Record(std::string_view call, Arguments a) {
    // The chain stops at the first recorder that returns true. No name appears in two recorders,
    // so their order changes nothing but the number of comparisons. Recorded calls return 0, and a
    // name known neither here nor to Answer also gives 0.
    if (RecordHelpAndDialogs(call, a) || RecordSocial(call, a) || RecordCommandsAndViews(call, a) ||
        RecordHousingAndInfo(call, a) || RecordFrontierAndHighlights(call, a) || RecordStores(call, a) ||
        RecordItems(call, a) || RecordLists(call, a) || RecordQuests(call, a))
        return 0;
    return Answer(call, a);
}

// The comma expression runs Install for its effect and then yields true for the constant. Being an
// inline variable it is initialized once in a program, however many sources include the header. A
// call that arrives during start-up still finds its struct, because those are built on first use.
inline const bool kInstalled = (InterfaceCallWatch().Install(Record), true);

}  // namespace recorded_calls
