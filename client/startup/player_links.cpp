/*
 * Connects player control, dialogs, house interaction, input keys and object relations to the
 * client's messages and the interface's calls. Player actions leave through the service table as
 * messages; key handling reads and drives windows through the interface table. Most entries look
 * up client state when called, so they follow the session, but the adapter traits are worked out
 * once during the connection and need the adapter data to be ready by then.
 */
#include "client/startup/player_links.h"

#include <cstring>
#include <iterator>
#include <string>

#include "client/diagnostics/adapter_quirks.h"
#include "client/diagnostics/chat_lines.h"
#include "client/diagnostics/system_report.h"
#include "client/handlers/combat/combat_state.h"
#include "client/main_loop/main_window.h"
#include "client/messages/action_messages.h"
#include "client/messages/house_messages.h"
#include "client/messages/item_messages.h"
#include "client/messages/message_online.h"
#include "client/messages/use_request_messages.h"
#include "client/messages/target_messages.h"
#include "client/startup/item_list_links.h"
#include "client/state/client_state.h"
#include "client/state/con_color.h"
#include "client/state/object_lookups.h"
#include "client/state/object_state.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/group_table.h"
#include "client/state/records/item_accessors.h"
#include "client/state/service_replies.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/mouse_input.h"
#include "game/play/player/interaction_hooks.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/play/player/player_control.h"
#include "game/play/player/stance_countdowns.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/settings/menu_options.h"
#include "platform/window/ime_context.h"
#include "ui/manager/calls/ifm_chat_panes.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_info.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_mouse.h"
#include "ui/manager/calls/ifm_quick_binds.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/windows/chat/chat_log.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/chat/chat_entry_control.h"
#include "ui/windows/chat/chat_output.h"
#include "ui/windows/chat/command_history.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_readings.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_appearance_preview.h"
#include "ui/windows/housing/house_record_table.h"

namespace {

constexpr int kInformationWindowKind = 19;
constexpr int kAdapterQuirkBits = 32;
constexpr int kStandingActionState = 0;

// The main window's input-method context while it is detached.
HIMC g_detachedImeContext = nullptr;

// Detaching swaps the window's input context for none and keeps the old one; attaching puts it
// back. Each direction may be called repeatedly without harm to the stored context.
void AttachInputMethod(bool attach) {
    if (attach) {
        // Nothing was detached, so the window still has its own context.
        if (g_detachedImeContext == nullptr) return;
        ImmAssociateContext(MainWindowHandle, g_detachedImeContext);
        g_detachedImeContext = nullptr;
        return;
    }
    HIMC previous = ImmAssociateContext(MainWindowHandle, nullptr);
    // A second detach in a row gets null back from ImmAssociateContext. Storing that would lose
    // the context kept by the first.
    if (previous != nullptr) g_detachedImeContext = previous;
}

// The old text is cleared first because the lines are appended one by one; the window is shown
// only once its content is complete.
void ShowInformation(const std::string& title, const std::vector<std::string>& lines) {
    IFM_ClearInfoText();
    IFM_SetInfoTitle(title.c_str());
    for (const std::string& line : lines) IFM_AppendInfoText(line.c_str());
    IFM_ShowWindow(kInformationWindowKind, 1);
}

// Pages the chat window's chat pane (0 up, 1 down) or system pane (2 up,
// 3 down).
void PageChat(int page) {
    // The order of the table is the page code, so entries may not be rearranged. Codes outside 0
    // to 3 do nothing.
    static void (*const kPagers[])() = {IFM_ChatPageUp, IFM_ChatPageDown, IFM_ChatPane2PageUp, IFM_ChatPane2PageDown};
    if (page >= 0 && page < static_cast<int>(std::size(kPagers))) kPagers[page]();
}

// An entry of the player's skill list whose name holds the text.
bool HasAbilityContaining(const char* text) {
    for (const AbilityEntry& entry : ListEntries(kSkillList))
        if (entry.Used() && std::strstr(entry.name, text) != nullptr) return true;
    return false;
}

// What the performance meter, craft, information, chat-line and reply keys
// read of the interface and show there.
void ConnectCommandKeyReadings(InterfaceHooks& ui) {
    ui.setPerformanceMeter = IFM_SetThreeValues;
    ui.setPerformanceMeterStyle = IFM_SetPerformanceWindowLarge;
    // Gives two results: the kind through the pointer, which must not be null, and the index as
    // the return value.
    ui.selectedObject = [](int* kind) {
        *kind = ScreenSelection().kind;
        return ScreenSelection().index;
    };
    ui.backpackItemName = [](int slot) {
        // An empty string stands for a slot without item stats.
        ItemStats stats;
        return GetInventoryItemStats(slot, stats) ? std::string(stats.name) : std::string();
    };
    ui.setCraftItem = IFM_SetMiniCraftTitle;
    ui.chatHistoryLine = [](int entry) {
        const CommandHistoryList& history = CommandHistory();
        if (entry < 0 || entry >= static_cast<int>(history.size())) return std::string();
        const CommandHistoryEntry& line = history[static_cast<std::size_t>(entry)];
        // strnlen stops at the end of the array, so a line that fills it without a terminator is
        // still read correctly. The caller gets its own copy, which stays valid when the history
        // changes.
        return std::string(line.text, strnlen(line.text, sizeof line.text));
    };
    // The advice flag is cleared before the range check, so the caller has a defined value even
    // when the entry does not exist and the name comes back empty.
    ui.replyName = [](int entry, bool* advice) {
        const ReplyNameList& names = ReplyNames();
        *advice = false;
        if (entry < 0 || entry >= static_cast<int>(names.size())) return std::string();
        const ReplyName& name = names[static_cast<std::size_t>(entry)];
        *advice = name.fromKind9 != 0;
        return std::string(name.name, strnlen(name.name, sizeof name.name));
    };
}

// Fills the shared dialog table in place, so there is no separate call to install it.
void ConnectDialogHooks() {
    DialogHooks& dialogs = Dialogs();
    dialogs.showHelpText = [](const char* text, int kind) { IFM_SetHelpText(text, kind, 0); };
    dialogs.clearTextMenu = IFM_ClearInteractText;
    dialogs.appendTextMenu = IFM_AppendInteractText;
    dialogs.sendAnswer = SendMsg130;
    dialogs.sendTextCommand = [](const char* text) {
        // The length passed on excludes the terminator.
        SendTextCommand(text, static_cast<int>(std::strlen(text)), 0, 0);
    };
    dialogs.sendDelveRequest = [](int kind, int index) { SendDelveRequest(kind, index); };
    dialogs.hasAbilityContaining = HasAbilityContaining;
    dialogs.climbingEffect = [] { return Lists().climbWalls; };
}

// Closing the interaction windows: the interface's drags, the house the
// player is in and the service's trade notice.
void ConnectInteractionHooks() {
    InteractionHooks& interaction = Interaction();
    interaction.clearDragKind = IFM_ClearSelectionForDragKind;
    interaction.currentHouse = CurrentHouse;
    // Without a motion record the player has no position, and the answer is false for every house.
    interaction.nearHouse = [](int house) {
        const PlayerMotion* motion = Session().records.motion;
        return motion != nullptr && IsNearHouse(house, motion->x, motion->y);
    };
    interaction.applyHouseAppearanceAndClose = ApplyHouseAppearanceAndClose;
    interaction.restoreCurrentHouseAppearance = RestoreCurrentHouseAppearance;
    interaction.tradeWindowClosed = SendMsg29;
    interaction.standUp = [](int object) { SetObjectActionState(object, kStandingActionState); };
}

AdapterTraits ReportedAdapter() {
    AdapterTraits traits;
    // Packs the separate yes-or-no tests into one mask: quirks 0 and 3 give 1 + 8 = 9. The
    // unsigned 1u matters for bit 31, which does not fit a signed int.
    for (int bit = 0; bit < kAdapterQuirkBits; ++bit)
        if (TestAdapterQuirk(bit)) traits.quirks |= 1u << bit;
    traits.pixelShaderMajor = static_cast<int>(Adapter().pixelShaderMajor);
    traits.vertexShaderMajor = static_cast<int>(Adapter().vertexShaderMajor);
    return traits;
}

// In the world the interface gets the mouse first; the front-end screens
// take no mouse events yet.
bool RouteMouseToScreens(int code, int x, int y) {
    // Outside the world the check stops before the interface is called, and false leaves the event
    // to the mouse code. In the world, a non-zero result means that the interface took it.
    return Client().run.gameState == kStateWorld && IFM_DispatchMouse(x, y, code) != 0;
}

}  // namespace

// ClientStartup calls this after the windows and the renderer are up and before the main run,
// during which the callbacks are used.
void ConnectPlayerHooks() {
    SetSystemLineSink([](const char* text) { SystemMessage("%s", text); });

    ServiceHooks& service = Service();
    // The first argument is dropped: the flags are always built from the player's current state
    // record.
    service.sendTarget = [](int, int value) { SendPlayerFlags(Session().records.state, value); };
    // Leaving and requesting attack mode use the same message; the second argument, 1 here and 0
    // below, keeps them apart.
    service.leaveAttackMode = [] { SendMsg116(0, 1); };
    service.requestAttackMode = [](int on) { SendMsg116(on, 0); };
    service.sendSit = SendMsg199;
    service.leaveVehicle = [] { SendMsg200(false); };
    service.pickUp = [] { SendMsg181(1); };
    service.sellItem = SendInteract;
    service.trainRow = [](int row) { SendMsg124(row, 0); };
    service.sendUseRequest = SendUseRequest;
    service.useDoor = [](int door, int value) { SendMsg153(door, value); };
    service.passZoneDoor = [](int door, int state) { SendMsg11(door, state); };
    service.interact = SendMsg122;
    service.sendGroundTarget = SendMsg236;
    service.giveItem = SendMoveItem;
    // The last argument of the placement message is fixed at 0 for this route.
    service.placeOnMarker = [](int slot, int high, int low) { SendMsg12(slot, high, low, 0); };
    service.keepPieceRequest = SendMsg111;
    service.houseRequest = SendMsg0;
    service.requestJumpPoint = SendMsg144;
    service.online = MessagesOnline;
    service.privileged = [] { return Replies().account.privilegedAccount != 0; };
    SetCombatStanceReset(SetPlayerWeaponsDrawn);

    InterfaceHooks& ui = Interface();
    ui.clearChatEntryText = ClearChatEntryText;
    ui.redrawChatEntry = RedrawChatEntryDisplay;
    ui.attachInputMethod = AttachInputMethod;
    ui.showWindow = [](int kind, bool show) { IFM_ShowWindow(kind, show ? 1 : 0); };
    ui.isWindowShown = IFM_IsWindowShown;
    ui.refreshWindow = IFM_RefreshWindow;
    // Goes through SetCharacterPanelPage rather than the plain mode call, so that the character
    // panel turns to the matching page as well.
    ui.setSelectMode = SetCharacterPanelPage;
    ui.refreshItemLists = [] {
        IFM_RefreshItemList(ItemList::Worn);
        IFM_RefreshItemList(ItemList::Backpack);
    };
    ui.refreshGroupList = PublishGroup;
    ui.endDrag = IFM_CancelDrag;
    ui.inCharacterCreation = [] { return Client().run.gameState == kStateCharacterCreation; };
    ui.showInformation = ShowInformation;
    ui.draggedObject = IFM_GetDraggedObject;
    ui.setModalFlag = IFM_SetModalFlag;
    ui.storeQuickBinds = IFM_SetQuickBinds;
    ui.fetchQuickBinds = IFM_GetQuickBinds;
    // The topic is passed for both parameters of the window action.
    ui.showHelpTopic = [](const char* topic) { WindowActions().showHelpTopic(topic, topic); };
    ui.setCompassStyle = IFM_SetCompassMode;
    ui.toggleRealmWarMap = ToggleRealmWarMap;
    ui.toggleChatLog = [] {
        if (IsChatLogOpen())
            CloseChatLog();
        else
            OpenChatLog(nullptr);
    };
    ui.toggleInterface = IFM_ToggleInterfaceHidden;
    ui.pageChat = PageChat;
    ui.showPointerModeIndicator = IFM_ShowPointerModeIndicator;
    ui.groupMemberObject = GetObjectIndexOfListSlot;
    ConnectCommandKeyReadings(ui);
    SetMouseScreenHandler(RouteMouseToScreens);

    ConnectDialogHooks();
    ConnectInteractionHooks();

    // The relation rules ask for rule set and realm on each use, so an account reply or realm
    // choice that arrives after start-up takes effect.
    Relations().ruleSet = [] { return static_cast<int>(Replies().account.serverRuleSet); };
    Relations().playerRealm = [] { return static_cast<int>(Client().choice.currentRealm); };
    Relations().colourClass = GetConColor;

    // Unlike the callbacks around it, this is a snapshot: changes to the adapter data after this
    // line are not seen. ClientStartup therefore has to keep InitRender ahead of this function if
    // the renderer is what fills that data.
    SetAdapterTraits(ReportedAdapter());
    // Flying is open to privileged accounts, and to everyone while messages are not online; both
    // conditions are tested at each call.
    SetFlyingAllowed([] { return Replies().account.privilegedAccount != 0 || !MessagesOnline(); });
}
