/*
 * Builds the single table of hooks through which the windows reach the interface, the service and
 * the world. MakeDefaults fills in the interface calls, and the remaining hooks keep the
 * do-nothing defaults from their declaration until replaced.
 */
#include "ui/windows/dispatch/window_actions.h"

#include "game/play/input/chat_entry.h"
#include "game/play/input/input_state.h"
#include "game/state/notices/system_line.h"
#include "ui/manager/calls/ifm_champion.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/calls/ifm_titles.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/dispatch/storage_drop.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "ui/windows/dispatch/window_kinds.h"
#include "ui/windows/dispatch/window_readings.h"
#include "ui/windows/quests/quest_deletion.h"

namespace {

constexpr int kInventoryDragKind = 5;

// Some hooks, showWindow and systemLine among them, have no default in the struct. They must be
// set here, or their pointers would be indeterminate. Lambdas used as hooks cannot capture, since
// the hooks are plain function pointers.
WindowActionHooks MakeDefaults() {
    WindowActionHooks hooks;
    hooks.showWindow = [](int kind, bool show) { IFM_ShowWindow(kind, show ? 1 : 0); };
    hooks.isWindowShown = IFM_IsWindowShown;
    // Passed as an argument and not as the format, so a percent sign in the text is printed as it
    // stands.
    hooks.systemLine = [](const char* text) { ShowSystemLine("%s", text); };
    hooks.showHelpTopic = [](const char* topic, const char* title) {
        // Without an interface manager the topic is skipped, but the call to show the help window
        // is still made.
        if (InterfaceManager* manager = InterfaceManager::Current()) manager->ShowHelpTopic(topic, title);
        IFM_ShowWindow(kHelpWindowKind, 1);
    };
    hooks.askQuestion = [](const char* text) { IFM_SetHelpText(text, kQuestionTextKind, 0); };
    hooks.clearInteractText = IFM_ClearInteractText;
    hooks.openChatEntry = [](const char* text, bool entered) {
        SetChatEntryMode(1);
        SetChatInputText(text);
        Input().chatLineEntered = entered ? 1 : 0;
    };
    hooks.draggedInventorySlot = [] {
        int kind = -1;
        const int slot = IFM_GetDraggedObject(&kind);
        // An index means an inventory slot only for drag kind 5; other kinds give kNoItemSlot.
        return kind == kInventoryDragKind ? MapUiSlotToItemSlot(slot) : kNoItemSlot;
    };
    hooks.cancelDrag = IFM_CancelDrag;
    hooks.draggedObject = [](int& kind) { return IFM_GetDraggedObject(&kind); };
    hooks.storagePage = [](int& first, int& count) {
        first = IFM_GetVaultFirstSlot();
        count = IFM_GetVaultSlotCount();
    };
    hooks.clearStorageSelection = [] { IFM_ClearSelectionForSlotKind(kStorageSlotKind); };
    hooks.setModalFlag = [] { IFM_SetModalFlag(1); };
    hooks.clearMerchantSelection = IFM_ClearMerchantSelection;
    hooks.sendSelectedTitle = IFM_SendSelectedTitle;
    hooks.interactKeyword = InteractKeyword;
    hooks.siegeAmmunition = IFM_GetSiegeAmmoSelection;
    hooks.selectedListRow = SelectedListRow;
    hooks.championSelection = IFM_GetSubclassSelection;
    hooks.championSubclass = IFM_GetSubclassValue;
    hooks.askDeleteQuest = AskDeleteQuest;
    hooks.nameListEntry = NameListEntry;
    hooks.refreshTrainerWindow = RefreshTrainerWindow;
    hooks.keepUpgradeChoice = IFM_GetKeepUpgradeChoice;
    hooks.emblemChoice = EmblemChoice;
    return hooks;
}

}  // namespace

// The table is built on the first call and lives until the program ends. Callers share the same
// object, so a hook assigned through the reference takes effect for all of them.
WindowActionHooks& WindowActions() {
    static WindowActionHooks hooks = MakeDefaults();
    return hooks;
}
