#include "game/play/player/command_keys.h"

#include "game/figures/plates/plate_create.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/input_records.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "game/play/player/action_keys.h"
#include "game/play/player/chat_line_keys.h"
#include "game/play/player/control_countdowns.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/interface_keys.h"
#include "game/play/player/item_keys.h"
#include "game/play/player/player_actions.h"
#include "game/play/player/player_control.h"
#include "game/play/player/player_torch.h"
#include "game/play/player/targeting.h"
#include "game/play/player/world_clicks.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/primary_camera.h"

namespace {

constexpr int kFollowRange = 256;
constexpr int kStickRange = 100;
constexpr int kCommandWindowKind = 27;
constexpr int kSidePanelWindowKind = 4;
constexpr int kMapWindowKind = 52;
constexpr int kJournalWindowKind = 60;
constexpr int kTargetRange = 1024;
constexpr int kPlainUse = 0;
constexpr int kNoSelectMode = 6;
constexpr int kQuickbarSlotsPerBank = 10;
constexpr int kChatWindowKind = 1;
constexpr int kUseModeMs = 1000;

struct WeaponKey {
    CommandCell cell;
    int slot;
};
constexpr WeaponKey kWeaponKeys[] = {
    {kCellRightHandWeapon, 10},
    {kCellTwoHandedWeapon, 12},
    {kCellRangedWeapon, 13},
};

// The use keys and the use type each chooses.
struct UseKey {
    CommandCell cell;
    int mode;
};
constexpr UseKey kUseKeys[] = {
    {kCellUseItem, 1},
    {kCellUseItemSecond, 2},
};

// Each panel key with its panel and the interface's select mode, in the
// order they are looked at; some panels show the group first.
struct PanelKey {
    CommandCell cell;
    int panel;
    int selectMode;
    bool showsGroup;
    bool showsItems;
};
constexpr PanelKey kPanelKeys[] = {
    {kCellCombatPanel, 5, 3, true, false},     {kCellSkillsPanel, 3, 2, true, false},
    {kCellGroupPanel, 6, 5, true, false},      {kCellInventoryPanel, 1, 1, false, true},
    {kCellStatsPanel, 4, 0, false, false},     {kCellSpellsPanel, 2, 4, false, false},
};

// The target keys, in the order they are looked at.
struct TargetKey {
    CommandCell cell;
    int filter;
    const char* failText;
};
constexpr TargetKey kTargetKeys[] = {
    {kCellTargetObject, kTargetObject, "No object target in range."},
    {kCellTargetEnemy, kTargetEnemy, "No enemy target in range."},
    {kCellTargetFriend, kTargetFriend, "No friendly target in range."},
    {kCellNearestLoot, kTargetLoot, "No lootable object in range."},
};

void ToggleWindow(int kind) { Interface().showWindow(kind, !Interface().isWindowShown(kind)); }

void FollowKeys(const CommandInput& input) {
    if (input[kCellFollow] != 0) StartFollowTarget(kFollowRange, kFollowMode);
    if (input[kCellStick] != 0) StartFollowTarget(kStickRange, kStickMode);
    if (input[kCellFace] != 0) StartFollowTarget(0, kFaceMode);
}

void WindowAndWeaponKeys(const CommandInput& input) {
    if (input[kCellSprint] != 0) Dialogs().sendTextCommand("&sprint");
    if (input[kCellCommandWindow] != 0) ToggleWindow(kCommandWindowKind);
    for (const WeaponKey& key : kWeaponKeys)
        if (input[key.cell] != 0) Service().sendUseRequest(key.slot, kPlainUse);
    if (input[kCellToggleNames] != 0) ToggleNamePlates();
}

// The key of the panel shown closes it; another key shows its panel. A
// panel the mouse closed (its index's close button or page button) is no
// longer shown, so its key shows it again.
void PanelKeys(const CommandInput& input) {
    PlayerViewChoices& choices = Session().viewChoices;
    for (const PanelKey& key : kPanelKeys) {
        if (input[key.cell] == 0) continue;
        if (key.showsItems) Interface().refreshItemLists();
        if (key.showsGroup) Interface().refreshGroupList();
        const bool close = choices.sidePanel == key.panel && Interface().isWindowShown(kSidePanelWindowKind);
        choices.sidePanel = close ? 0 : key.panel;
        Interface().setSelectMode(close ? kNoSelectMode : key.selectMode);
        Interface().refreshWindow(kSidePanelWindowKind);
    }
}

// A dead player cycles no targets.
void TargetKeys(const PlayerState& state, const CommandInput& input) {
    if (state.dead != 0) return;
    for (const TargetKey& key : kTargetKeys)
        if (input[key.cell] != 0) CycleTarget(kTargetRange, key.filter, key.failText);
}

// A number-row key uses that slot of a quick bar's shown bank: quick bar 1
// without a modifier, 2 with Alt, 3 with Ctrl; with Shift it shows that bank
// of the bar instead.
void QuickbarKeys(const CommandInput& input) {
    const int number = input[kCellNumberSlot];
    if (number < 1 || number > kQuickbarSlotsPerBank) return;
    const int mask = input.modifiers;
    const int quickbar = (mask & kModifierAlt) != 0 ? 1 : (mask & kModifierCtrl) != 0 ? 2 : 0;
    if ((mask & kModifierShift) != 0)
        Interface().showQuickbarBank(quickbar, number - 1);
    else
        Interface().useQuickbarSlot(quickbar, kShownQuickbarBank, number - 1);
}

void ChatPageKeys(const CommandInput& input) {
    for (int cell = kCellChatPageUp; cell <= kCellSystemPageDown; ++cell) {
        if (input[cell] == 0) continue;
        Interface().pageChat(cell - kCellChatPageUp);
        Interface().refreshWindow(kChatWindowKind);
    }
}

// Fly toggles only where flying is allowed; run lock switches auto-run on
// (starting while the forward key is still held) or off.
void MovementToggles(const CommandInput& input) {
    ControlStepState& control = Session().controlStep;
    if (input[kCellFlyToggle] != 0 && FlyingAllowed()) control.flyToggle ^= 1;
    if (input[kCellRunLock] != 0) control.autoRun = control.autoRun == kAutoRunOff ? kAutoRunStarting : kAutoRunOff;
}

// The use keys choose the use type of the item uses of the next second.
void UseKeys(const CommandInput& input) {
    for (const UseKey& key : kUseKeys) {
        if (input[key.cell] == 0) continue;
        Session().controlStep.useMode = key.mode;
        Session().controlTimers.use = kUseModeMs;
    }
}

}  // namespace

void RunCommandKeys(const PlayerState& state, const CommandInput& input) {
    PlayerControlTimers& timers = Session().controlTimers;
    if (input[kCellTorch] != 0) ToggleTorch();
    FollowKeys(input);
    WindowAndWeaponKeys(input);
    PanelKeys(input);
    if (input[kCellMapWindow] != 0) ToggleWindow(kMapWindowKind);
    if (input[kCellRealmWarMap] != 0) Interface().toggleRealmWarMap();
    if (input[kCellQuestJournal] != 0) ToggleWindow(kJournalWindowKind);
    if (input[kCellSell] != 0) SellDraggedItem();
    if (input[kCellDestroy] != 0) DestroyDraggedItem();
    ScreenshotKey(input);
    LowerCountdowns(input, {&timers.targetCycling, &timers.movementFreeze});
    if (input[kCellHelp] != 0) ShowHelp();
    if (input[kCellSit] != 0) ToggleSitting();
    if (input[kCellPerformanceMeter] != 0) CyclePerformanceMeter();
    if (input[kCellCompass] != 0) CycleCompassMode();
    LowerCountdowns(input, {&timers.delve});
    if (input[kCellCraft] != 0) CraftSelectedItem();
    if (input[kCellInformation] != 0) DelveSelectedItem();
    LowerCountdowns(input, {&timers.interaction, &timers.dismount});
    DismountKey(input);
    if (input[kCellConsider] != 0) ConsiderTarget();
    if (input[kCellChatLog] != 0) Interface().toggleChatLog();
    if (input[kCellNextCameraMode] != 0) CycleCameraMode();
    LowerCountdowns(input, {&timers.combatToggle});
    if (input[kCellCombatMode] != 0) ToggleAttackMode();
    TargetKeys(state, input);
    if (input[kCellLastAttacker] != 0) TargetLastAttacker();
    if (input[kCellEscape] != 0) EscapeKey();
    GroupMemberKeys(state, input);
    QuickbarKeys(input);
    if (input[kCellOpen] != 0) InteractWithNearest();
    if (input[kCellGet] != 0 && state.dead == 0) Service().pickUp();
    MovementToggles(input);
    LowerCountdowns(input, {&timers.chatHistory});
    ChatLineKeys(input);
    LowerCountdowns(input, {&timers.use});
    UseKeys(input);
    LowerCountdowns(input, {&timers.reply});
    if (input[kCellReply] != 0) ReplyKey();
    ChatPageKeys(input);
    PointerCaptureKeys(input);
    if (input[kCellToggleInterface] != 0) Interface().toggleInterface();
}
