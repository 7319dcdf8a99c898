/*
 * Joins the interface manager and its windows to the rest of the client by filling tables of
 * callbacks and handing each to its owner. Requests flow out to the message builders, while
 * readings such as language, realm and server number are fetched from client state on every call.
 * In the other direction, the world's status display is pointed at the interface's flat calls. The
 * interface itself is not created here: the play screen does that through the create and destroy
 * pair it is given.
 */
#include "client/startup/interface_links.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "client/diagnostics/chat_lines.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/handlers/quests/quest_messages.h"
#include "client/main_loop/main_window.h"
#include "client/messages/action_messages.h"
#include "client/messages/house_messages.h"
#include "client/messages/interface_messages.h"
#include "client/messages/item_messages.h"
#include "client/messages/target_messages.h"
#include "client/messages/use_request_messages.h"
#include "client/net/link_settings.h"
#include "client/startup/house_links.h"
#include "client/startup/window_action_links.h"
#include "client/state/client_state.h"
#include "client/state/records/item_accessors.h"
#include "client/state/service_replies.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/input/mouse_input.h"
#include "game/play/input/quick_binds.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/menu_options.h"
#include "game/world/session/play_screen.h"
#include "game/world/status/status_display.h"
#include "platform/window/window.h"
#include "ui/manager/calls/ifm_layout.h"
#include "ui/manager/calls/ifm_life.h"
#include "ui/manager/calls/ifm_mouse.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/pregame/text/pregame_texts.h"
#include "ui/windows/chat/chat_send.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/options/client_options.h"
#include "ui/windows/options/key_config_window.h"
#include "ui/windows/quests/quest_links.h"
#include "ui/windows/trade/trade_links.h"
#include "ui/windows/window_registry.h"

namespace {

// Falls back to an empty string while there is no name record, so the interface is never handed a
// null name.
const char* PlayerCharacterName() {
    const PlayerNameRecord* names = Session().records.name;
    return names != nullptr ? names->name : "";
}

// Runs when the play screen calls its hook, not at start-up, so the character name, skin and
// active camera are those of that moment.
void CreateInterface() {
    InterfaceStart start;
    start.characterName = PlayerCharacterName();
    start.serverNumber = Replies().account.serverNumber;
    start.applyChatBuffers = true;
    start.skinSet = MenuOptions().skin;
    start.camera = Rendering().activeCamera;
    start.mainWindow = MainWindowHandle;
    IFM_Create(start);
}

// The pointer rests on the interface between mouse messages too: each frame
// hands the windows its last position as a move before the update, so that
// what it rests on (a tooltip) stays under it.
void UpdateInterfaceFrame() {
    if (Client().run.gameState == kStateWorld) {
        // MouseInput keeps screen coordinates, while the interface expects them relative to the
        // main window. With the client area starting at 100, 50, a pointer at 300, 250 becomes
        // 200, 200.
        POINT point{MouseInput::x, MouseInput::y};
        if (MainWindowHandle != nullptr) ScreenToClient(MainWindowHandle, &point);
        IFM_DispatchMouse(static_cast<int>(point.x), static_cast<int>(point.y), UiMouseCode(kMouseMove));
    }
    // Runs in every game state; only the repeated mouse move above is limited to the world.
    IFM_UpdateInterface();
}

void ConnectCommandHooks() {
    CommandHooks commands;
    commands.sendTextCommand = [](const char* text, int length) { SendTextCommand(text, length, 0, 0); };
    commands.systemLine = [](const char* line) { SystemMessage("%s", line); };
    commands.languageCode = [] { return static_cast<int>(Client().run.languageId); };
    commands.connectionMode = [] { return static_cast<int>(ConnectionMode); };
    commands.serverRuleType = [] { return static_cast<int>(Replies().account.serverRuleSet); };
    // Only raises a flag, so the command returns normally instead of ending the client from inside
    // its own handler. The argument is ignored.
    commands.quit = [](bool) { Client().run.quitRequested = 1; };
    commands.sendMerchantBuy = SendMerchantBuy;
    commands.sendDelveRequest = [](int kind, int index) { SendDelveRequest(kind, index); };
    commands.sendUseRequest = SendUseRequest;
    commands.sendInteract = SendMsg122;
    commands.sendDisembark = [](int value) { SendMsg200(value != 0); };
    commands.sendBonusesRequest = SendMsg202;
    commands.requestMasterLevel = SendMsg130Short;
    SetCommandHooks(commands);
}

}  // namespace

// Each block below fills a local table completely before passing it on. A new callback must be
// assigned above the matching Set call.
void ConnectInterfaceHooks() {
    RegisterGameWindows();
    ConnectHouseMessages();
    ConnectWindowActions();
    ManagerHooks manager;
    manager.criticalLog = [](const char* line) { CriticalLog("%s", line); };
    // The manager knows the mode only as a number, so the values it passes must be those of
    // SendMode.
    manager.sendTypedLine = [](const char* line, int mode) { SendChatLine(line, static_cast<SendMode>(mode)); };
    manager.serverNumber = [] { return static_cast<int>(Replies().account.serverNumber); };
    manager.languageCode = [] { return static_cast<int>(Client().run.languageId); };
    manager.assignKey = KeyConfigAssignKey;
    manager.playerRealm = [] { return static_cast<int>(Client().choice.currentRealm); };
    manager.className = ClassNameText;
    // Returns -1 when the slot has no record, which keeps an empty slot apart from an item whose
    // model is 0.
    manager.itemModel = [](int slot) {
        ItemRecord record;
        return GetInventoryItemRecord(slot, record) ? static_cast<int>(record.model) : -1;
    };
    SetKeyCaptureTarget(KeyConfigCapturedKey);
    SetManagerHooks(manager);
    ConnectCommandHooks();
    // Creation and removal are installed as a pair, so the interface lives as long as the play
    // screen decides.
    SetPlayScreenHooks({CreateInterface, IFM_Destroy});

    TradeLinks trade;
    trade.language = [] { return static_cast<int>(Client().run.languageId); };
    trade.realm = [] { return static_cast<int>(Client().choice.currentRealm); };
    trade.systemMessage = [](const char* text) { SystemMessage("%s", text); };
    trade.sendTradeUpdate = SendTradeUpdate;
    trade.sendTradeAccept = SendTradeAccept;
    trade.sendTradeCancel = SendTradeCancel;
    trade.sendMoveItem = SendMoveItem;
    trade.sendPrice = SendMsg26;
    trade.sendMerchantRequest = SendMsg28;
    trade.sendMerchantClosed = SendMsg29;
    // The array reference fixes the number of filters at compile time; the builder takes the same
    // values with the text first.
    trade.sendMarketSearch = [](const std::int32_t (&criteria)[kMerchantSearchFilters], const char* text, int page) {
        SendMerchantSearch(text, criteria, page);
    };
    trade.sendDescribe = SendDelveRequest;
    trade.inventoryItem = [](int slot, TradeItemRecord& item) {
        ItemRecord record;
        // A record with an empty name counts as an empty slot. In both failing cases item is left
        // untouched, so callers must check the result before reading it.
        if (!GetInventoryItemRecord(slot, record) || record.name[0] == '\0') return false;
        // The precision stops reading after kNameSize characters, so a name that fills its field
        // needs no terminator, and snprintf always terminates the copy.
        std::snprintf(item.name, sizeof item.name, "%.*s", static_cast<int>(TradeItemRecord::kNameSize), record.name);
        item.icon = static_cast<std::int32_t>(record.model);
        return true;
    };
    SetTradeLinks(trade);

    QuestLinks quests;
    quests.rebuildJournal = RebuildJournalList;
    SetQuestLinks(quests);

    NamePlateOptionHooks plates;
    plates.getVisibility = NamePlatesFilter;
    // The mask replaces the old choice. The second call only switches filters on, so without
    // clearing first, filters 1 and 2 would stay on after a mask of 4 and give 7.
    plates.setVisibility = [](int mask) {
        NamePlatesSetFilter(kPlateFilterAll, false);
        NamePlatesSetFilter(mask, true);
    };
    plates.getColoring = NamePlatesStyle;
    plates.setColoring = [](bool on) { NamePlatesSetStyle(on ? 1 : 0); };
    SetNamePlateOptionHooks(plates);

    ClientOptionHooks options;
    // The current flag is stored in the option byte before the message goes out; the message call
    // itself takes no argument.
    options.sendEffectsFlag = [] {
        KeepEffectsOptionByte(EffectsFlag());
        SendMsg220();
    };
    SetClientOptionHooks(options);

    StatusDisplayCalls status;
    status.setStatusValue = IFM_SetSummaryValue;
    status.setCharacterName = IFM_SetSummaryTitle;
    status.setTargetName = [](int band, const char* text) { IFM_SetTargetName(band, text); };
    status.setProgressValue = IFM_SetProgressValue;
    status.setThreeValues = IFM_SetThreeValues;
    status.setCompassAngle = IFM_SetCompassHeading;
    status.refreshWindow = IFM_RefreshWindow;
    // Ties the interface to the status display's frame: UpdateInterfaceFrame is reached only
    // through this entry.
    status.frameUpdate = UpdateInterfaceFrame;
    SetStatusDisplayCalls(status);
}
