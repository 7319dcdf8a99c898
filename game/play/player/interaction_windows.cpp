/*
 * Closes the windows that belong to dealing with a target or a house and undoes what they left
 * pending. CloseInteractionWindows goes through the trade windows, the house windows and the
 * service's open question; unless forced, it does nothing while the player stays near the target
 * and slow. CloseWindowsOnTargetChange covers a smaller set without that test. Drag selections,
 * house appearance and notices to the service go through the Interaction() hooks, and only for
 * windows that were actually shown.
 */
#include "game/play/player/interaction_windows.h"

#include <utility>

#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/dialogs/text_menus.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/player/interaction_hooks.h"
#include "game/state/motion/object_distance.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

namespace {

// Window kinds.
constexpr int kTradeWindow = 5;
constexpr int kVaultWindow = 21;
constexpr int kHouseExteriorWindow = 29;
constexpr int kHouseInteriorWindow = 30;
constexpr int kHouseOptionsWindow = 31;
constexpr int kMerchantWindow = 38;
constexpr int kMarketSearchWindow = 40;
constexpr int kMarketResultsWindow = 41;
constexpr int kTrainerWindow = 42;
constexpr int kSiegeStoreWindow = 47;
constexpr int kChampionTreeWindow = 57;

// Drag kinds cleared with the windows.
constexpr int kTrainerDrag = 6;
constexpr int kTradeDrag = 7;
constexpr int kTextMenuDrag = 19;
constexpr int kVaultDrag = 27;
constexpr int kMerchantDrag = 38;
constexpr int kSiegeStoreDrag = 47;

// Interaction states of the interface whose windows belong to the target.
constexpr int kTargetInteractionStates[] = {5, 6};

// Near enough to the target and slow enough to keep the windows open.
constexpr int kKeepOpenRange = 256;
constexpr float kKeepOpenSpeed = 85.0f;

// A decline of the service's pending yes/no question.
constexpr int kDeclined = 0;

// False without a motion record or an active target, so an unforced close then goes ahead. Both
// limits are inclusive: 256 units at speed 85 keeps the windows open. Height is ignored.
bool NearAndSlow() {
    const PlayerMotion* motion = Session().records.motion;
    const int target = Session().selection.currentTarget;
    if (motion == nullptr || target == 0 || !IsGameObjectActive(target)) return false;
    const GameObject& object = GetGameObject(target);
    return Distance2D(object.x - motion->x, object.y - motion->y) <= kKeepOpenRange &&
           motion->speed1 <= kKeepOpenSpeed;
}

// Hides the window when it is shown; true when it was.
bool HideShown(int kind) {
    // The result lets callers tie their cleanup to a window that was really open, so repeated
    // closes do not clear selections or notify the service again.
    if (!Interface().isWindowShown(kind)) return false;
    Interface().showWindow(kind, false);
    return true;
}

void HideClearing(int kind, int drag) {
    if (HideShown(kind)) Interaction().clearDragKind(drag);
}

void HideTradeWindows() {
    HideClearing(kMarketSearchWindow, kTradeDrag);
    HideShown(kMarketResultsWindow);
    // Either of these windows clears both drag kinds.
    for (const int kind : {kTradeWindow, kTrainerWindow}) {
        if (!HideShown(kind)) continue;
        Interaction().clearDragKind(kTrainerDrag);
        Interaction().clearDragKind(kTradeDrag);
    }
    HideShown(kChampionTreeWindow);
    // The text menu of the appeal menus has no speaker and belongs to no
    // target.
    if (TextMenuSpeaker() >= 0) HideClearing(kTextMenuWindow, kTextMenuDrag);
    // These two also report their closing to the service, once for each window that was shown.
    for (const auto& [kind, drag] : {std::pair{kVaultWindow, kVaultDrag}, std::pair{kMerchantWindow, kMerchantDrag}}) {
        if (!HideShown(kind)) continue;
        Interaction().clearDragKind(drag);
        Interaction().tradeWindowClosed();
    }
    HideClearing(kSiegeStoreWindow, kSiegeStoreDrag);
}

void HideHouseWindows() {
    const int house = Interaction().currentHouse();
    // Inside a house or not, the options and exterior windows stay open while the player is near
    // the current house, even on a forced close.
    if (house == 0 || !Interaction().nearHouse(house)) {
        HideShown(kHouseOptionsWindow);
        if (HideShown(kHouseExteriorWindow)) Interaction().applyHouseAppearanceAndClose(house);
    }
    // Being near does not matter here: inside a house the interior window closes and the stored
    // interior comes back.
    if (house != 0 && HideShown(kHouseInteriorWindow)) Interaction().restoreCurrentHouseAppearance();
}

void DeclinePendingQuestion() {
    if (!Interface().isWindowShown(kConfirmationWindow)) return;
    // Other kinds of confirmation stay open; only a yes/no question from the service is answered
    // for the player.
    if (PendingConfirmationContext().requestKind != kYesNoAnswerKind) return;
    // The answer is given while the question is still pending, and only then is it cleared.
    AnswerConfirmation(kDeclined);
    ClearConfirmation();
}

}  // namespace

void CloseInteractionWindows(bool force) {
    // Escape passes force because it has just cleared the target.
    if (!force && NearAndSlow()) return;
    HideTradeWindows();
    HideHouseWindows();
    DeclinePendingQuestion();
}

// Vault, merchant, trainer and text menu windows are not touched here; CloseInteractionWindows
// handles those.
void CloseWindowsOnTargetChange() {
    HideClearing(kTradeWindow, kTradeDrag);
    for (const int kind : {kHouseInteriorWindow, kHouseExteriorWindow})
        if (HideShown(kind)) Interaction().restoreCurrentHouseAppearance();
    HideShown(kHouseOptionsWindow);
}

bool InteractingWithTarget() {
    // Until a hook is installed the state is 0, which matches neither value, so the answer is
    // false.
    const int state = Interaction().interactionState();
    for (const int targetState : kTargetInteractionStates)
        if (targetState == state) return true;
    return false;
}

void StandUpIfSitting() {
    const PlayerState* state = Session().records.state;
    const int object = state != nullptr ? state->ownObjectId : 0;
    if (!IsGameObjectActive(object) || GetGameObject(object).action23Flag == 0) return;
    Interaction().standUp(object);
    // Set only when standing up was requested; a player already on its feet leaves the flag as it
    // was.
    Session().controlStep.stoodUp = 1;
}
