/*
 * Fills the interface manager's window factory with the game's own classes and functions, so the
 * manager can create windows it knows only by index or base class. Template-built and code-built
 * windows have a chain of builders each, asked in a fixed order until one returns a window.
 * RegisterGameWindows stores the finished factory and then connects the calls through which the
 * interface reaches the windows. Windows are made later, when the manager calls the stored
 * functions.
 */
#include "ui/windows/window_registry.h"

#include <memory>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/actions/action_window_factory.h"
#include "ui/windows/alpha/alpha_window.h"
#include "ui/windows/character/stats_window_classes.h"
#include "ui/windows/character/summary_mode_calls.h"
#include "ui/windows/chat/chat_config_window.h"
#include "ui/windows/chat/chat_layout.h"
#include "ui/windows/chat/chat_pane_calls.h"
#include "ui/windows/chat/chat_window.h"
#include "ui/windows/clock/game_clock.h"
#include "ui/windows/community/community_window.h"
#include "ui/windows/crafting/crafting_setup.h"
#include "ui/windows/frontier/realm_war_map_window.h"
#include "ui/windows/help/help_window_factory.h"
#include "ui/windows/housing/housing_setup.h"
#include "ui/windows/housing/housing_windows.h"
#include "ui/windows/options/champion_subclass_window.h"
#include "ui/windows/options/options_windows.h"
#include "ui/windows/quests/quest_window_factory.h"
#include "ui/windows/quickbar/quickbar_window.h"
#include "ui/windows/small/effect_icon_grid.h"
#include "ui/windows/small/quiver_window.h"
#include "ui/windows/small/small_window_classes.h"
#include "ui/windows/tooltips/tooltip_interface.h"
#include "ui/windows/trade/market_window_calls.h"
#include "ui/windows/trade/trade_window_calls.h"
#include "ui/windows/trade/trade_window_factory.h"
#include "ui/windows/trade/window_dock_table.h"

namespace {

// The game's class of a template-built window, or none for a plain window.
std::unique_ptr<UIWindow> BuildTemplateWindow(int iIndex, const WindowDef& kDef, UITemplateStore& kStore)
{
    if (iIndex == kWindowChat) {
        // The host is asked when the window is built, and the chat window gets a null data store
        // if there is no host at that time.
        InterfaceHost* pkHost = GetInterfaceHost();
        return std::make_unique<ChatWindow>(kDef, kStore, pkHost ? pkHost->GetDataStore() : nullptr);
    }
    if (iIndex == kWindowCommunity)
        return std::make_unique<CommunityWindow>(kDef, kStore);
    if (iIndex == kWindowHelp)
        return BuildHelpTextWindow(kDef, kStore);
    if (iIndex == kWindowChatConfig)
        return std::make_unique<ChatConfigWindow>(kDef, kStore);
    // From here the builders are asked in turn. A null result passes the index on and the first
    // window ends the search, so an index known to two builders goes to the earlier one.
    if (std::unique_ptr<UIWindow> spWindow = BuildOptionsWindow(iIndex, kDef, kStore))
        return spWindow;
    if (std::unique_ptr<UIWindow> spWindow = BuildStatsSubWindow(iIndex, kDef, kStore))
        return spWindow;
    if (std::unique_ptr<UIWindow> spWindow = BuildSmallGameWindow(iIndex, kDef, kStore))
        return spWindow;
    if (std::unique_ptr<UIWindow> spWindow = MakeRealmWarMapWindow(iIndex, kDef, kStore))
        return spWindow;
    if (std::unique_ptr<UIWindow> spWindow = BuildQuestWindow(iIndex, kDef, kStore))
        return spWindow;
    if (std::unique_ptr<UIWindow> spWindow = BuildActionWindow(iIndex, kDef, kStore))
        return spWindow;
    // Last in the chain, so its null reaches the caller as the answer for a plain window. The
    // merchant window ends up there too while there is no data store.
    return MakeTradeTemplateWindow(iIndex, kDef, kStore);
}

// The pixel fonts of the alpha window's and the house options' texts.
constexpr int kAlphaFont = 0;
constexpr int kHouseOptionsFont = 1;

// The game's panel of a code-built window, or none.
std::unique_ptr<GridPanel> BuildCodeBuiltWindow(int iIndex, const CodeBuiltParts& kParts)
{
    if (iIndex == kWindowAlpha)
        return std::make_unique<AlphaWindow>(kParts.skin, kParts.Font(kAlphaFont), kParts.buttons, 0);
    // The same kind of chain as for template windows: a null panel passes the index on to the next
    // builder.
    if (std::unique_ptr<GridPanel> spPanel = MakeTradeCodeBuiltWindow(iIndex, kParts))
        return spPanel;
    if (std::unique_ptr<GridPanel> spPanel = BuildHelpPanel(iIndex, kParts))
        return spPanel;
    if (std::unique_ptr<GridPanel> spPanel = BuildStatsPanel(iIndex, kParts))
        return spPanel;
    if (std::unique_ptr<GridPanel> spPanel = BuildSmallPanel(iIndex, kParts))
        return spPanel;
    if (std::unique_ptr<GridPanel> spPanel = BuildTradeSkillPanel(iIndex, kParts))
        return spPanel;
    // The housing result is returned untested, so its null is the answer for an index that no
    // builder takes.
    return CreateHousingWindow(iIndex, kParts.skin, kParts.Font(kHouseOptionsFont), kParts.buttons);
}

}  // namespace

void RegisterGameWindows()
{
    // Starts from a copy of the current factory, so entries not set below keep what they had.
    // Changes to the copy have no effect until SetWindowFactory stores it.
    WindowFactory kFactory = GetWindowFactory();
    // The stated return type converts the pointer to the manager's base class; without it the
    // lambda would return a unique_ptr to QuickbarWindow. The effect icons, the clock and the dock
    // table do the same.
    kFactory.quickbar = [](int iBar, IconSheetSet* pkIcons) -> std::unique_ptr<ManagedQuickbar> {
        return std::make_unique<QuickbarWindow>(iBar, pkIcons);
    };
    kFactory.effectIcons = [](InterfaceHost* pkHost, const IconSheetSet* pkIcons) -> std::unique_ptr<ManagedEffectIcons> {
        return std::make_unique<EffectIconGrid>(pkHost, pkIcons);
    };
    kFactory.templateWindow = BuildTemplateWindow;
    kFactory.codeBuiltWindow = BuildCodeBuiltWindow;
    kFactory.championData = SetChampionWindowData;
    kFactory.championSelection = ChampionWindowSelection;
    kFactory.championSubclass = ChampionWindowSubclass;
    kFactory.craftRealm = SetCraftRealm;
    kFactory.toggleTradeSkill = ToggleTradeSkillWindow;
    kFactory.tradeSkills = SetTradeSkills;
    kFactory.recipeInfo = DescribeRecipe;
    kFactory.recipeEntry = GetRecipeQuickbarEntry;
    kFactory.dollFigure = ShowStatsDollFigure;
    kFactory.inventoryStackCount = InventoryStackCount;
    kFactory.mountFigure = ShowMountFigure;
    kFactory.statsListGroups = SetStatsListGroups;
    kFactory.statsSecondList = SetStatsSecondList;
    kFactory.statsPage = ShowStatsPage;
    kFactory.applyChatLayout = ApplyChatLayout;
    kFactory.storeChatLayout = StoreChatLayout;
    kFactory.clock = [](InterfaceDataStore& kStore) -> std::unique_ptr<InterfaceFrameValue> {
        // The hooks are read when the clock is made, not at registration, so a language hook set
        // in between still counts. Without that hook the language code is 0.
        const ManagerHooks& kHooks = GetManagerHooks();
        return std::make_unique<GameClock>(*kStore.AddText("time_of_day"),
                                           kHooks.languageCode ? kHooks.languageCode() : 0);
    };
    // A table's entries live inside the object made here, so icons share docked objects only when
    // they use the same instance.
    kFactory.dockTable = []() -> std::unique_ptr<DockHost> { return std::make_unique<WindowDockTable>(); };
    SetWindowFactory(kFactory);
    ConnectHelpPanels();
    ConnectCommunityWindowCalls();
    ConnectChatScrollCalls();
    ConnectChatPaneCalls();
    ConnectSummaryModeCalls();
    InstallHousingHooks();
    ConnectTooltips();
    ConnectRealmWarMapCalls();
    ConnectQuestJournalCalls();
    // The functions installed here find their window at the time of each call, so no trade window
    // has to exist yet.
    ConnectTradeWindowCalls();
    ConnectQuiverWindowCalls();
    ConnectMarketWindowCalls();
}
