#include "game/play/player/world_clicks.h"

#include "game/play/dialogs/confirmations.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/player/targeting.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/camera/camera_control.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/picking/pick_classify.h"
#include "game/world/picking/world_picks.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/ground_target.h"

namespace {

constexpr int kTargetFromClick = 1;
constexpr int kGiveItemReceiverBase = 1000;
constexpr int kTargetWindowKind = 3;
constexpr int kFirstDoorItemSlot = 40;
constexpr int kLastDoorItemSlot = 79;
constexpr float kGroundTargetLift = 1.0f;
constexpr float kGroundTargetMarkerSize = 0.6f;
constexpr int kMarkerNumberSplit = 1000;
constexpr int kHookNumberSplit = 100;
constexpr int kFirstHouseLot = 10000;
constexpr int kSecondHouseLots = 20000;
constexpr int kLotRequest = 2;
constexpr int kSecondLotRequest = 8;
constexpr int kPlacingMarker = 0;
constexpr int kChosenMarker = 1;

bool PlayerDead() {
    const PlayerState* state = Session().records.state;
    return state != nullptr && state->dead != 0;
}

int OwnObject() {
    const PlayerState* state = Session().records.state;
    return state != nullptr && IsGameObjectActive(state->ownObjectId) ? state->ownObjectId : 0;
}

int FigureOf(int object) { return object != 0 ? GetGameObject(object).figureId : 0; }

bool SeatedOnCheckedVehicle() {
    const int own = OwnObject();
    if (own == 0 || GetGameObject(own).vehicleId == 0) return false;
    return GetGameObject(GetGameObject(own).vehicleId).seatCheck != 0;
}

void SetGroundTargetAt(const WorldPick& pick) {
    GroundTargetState& target = Session().groundTarget;
    target.x = pick.x;
    target.y = pick.y;
    target.z = pick.z + kGroundTargetLift;
    target.heightOffset = 0.0f;
    target.markerCountdown = kGroundTargetMarkerMs;
    WldHideGroundTarget(kChosenMarker);
    WldShowGroundTarget(kPlacingMarker, target.x, target.y, target.z, 0.0f);
    const bool valid = pick.kind == kPickTerrain || !IsOnWaterSurface(target.x, target.y, target.z);
    WldPlaceGroundTarget(kPlacingMarker, target.x, target.y, target.z, 0.0f, valid, kGroundTargetMarkerSize);
    Service().sendGroundTarget(target.x, target.y, target.z);
    ShowSystemLine("%s", "Your ground target has been set.");
}

// Keeps numbered 125..134 in the first four keep ranges take no piece
// requests.
bool TakesPieceRequests(int keepNumber) {
    const int low = keepNumber & 0xff;
    const int high = keepNumber >> 8;
    return !(low >= 125 && low <= 134 && high != 0 && high < 4);
}

void RequestKeepPiece(const WorldPick& pick, int a) {
    const int keepNumber = KeepGetNumber(KeepOfPick(pick));
    if (TakesPieceRequests(keepNumber)) Service().keepPieceRequest(PieceOfPick(pick), keepNumber, a, 0);
}

// The kind of request a hook point's number asks by its place on the wall.
int HookPointRequest(int number) {
    const int hook = number % 100;
    if (hook <= 4) return 6;
    if (hook <= 8) return 5;
    if (hook <= 14) return 3;
    return 4;
}

// Shift and a right click ask the service about a house lot, a keep piece,
// a marker or a hook point; true when the pick was one of them.
bool AskAboutPick(const WorldPick& pick) {
    if (pick.kind == kPickStructure && pick.number >= kFirstHouseLot && pick.number < kSecondHouseLots) {
        Service().houseRequest(pick.number - kFirstHouseLot, kLotRequest);
        return true;
    }
    if (pick.kind == kPickStructure && pick.number >= kSecondHouseLots && pick.number < kFirstKeepPieceNumber) {
        Service().houseRequest(pick.number - kSecondHouseLots, kSecondLotRequest);
        return true;
    }
    if (IsKeepPiece(pick)) {
        RequestKeepPiece(pick, 0);
        return true;
    }
    if (pick.kind == kPickMarker) {
        Service().houseRequest(pick.number / kMarkerNumberSplit, 0);
        return true;
    }
    if (pick.kind == kPickItemHookPoint) {
        Service().houseRequest(pick.number / kHookNumberSplit, HookPointRequest(pick.number));
        SetPlayerTarget(0);
        return true;
    }
    return false;
}

bool ShiftHeld(int modifiers) { return (modifiers & kModifierShift) != 0; }

bool TakesItems(const GameObject& object) {
    return object.kind == kGroundObjectKind || object.kind == kCreatureKind || object.kind == kPlayerFigureKind;
}

void LeftClick(const WorldPick& pick, int itemSlot, int modifiers) {
    int object = PickedObject(pick);
    if (pick.kind == kPickDoor) {
        if (itemSlot >= kFirstDoorItemSlot && itemSlot <= kLastDoorItemSlot) {
            Service().useDoor(pick.number, itemSlot);
            return;
        }
        if (PassZoneDoor(pick.number)) return;
        OpenDoor(pick.number);
        object = GroundObjectOfDoor(pick.number);
    }
    if (IsKeepPiece(pick)) {
        if (ShiftHeld(modifiers)) {
            RequestKeepPiece(pick, 1);
            return;
        }
        object = GetKeepPieceObjectId(PieceOfPick(pick), KeepOfPick(pick));
    }
    if (pick.kind == kPickWater || (pick.kind == kPickTerrain && SeatedOnCheckedVehicle())) SetGroundTargetAt(pick);
    const bool placedOnMarker = pick.kind == kPickMarker && itemSlot >= 0;
    if (placedOnMarker) {
        Interface().setModalFlag(1);
        Service().placeOnMarker(itemSlot, pick.number / kMarkerNumberSplit, pick.number % kMarkerNumberSplit);
    }
    if (object != 0) {
        SetPlayerTarget(object, kTargetFromClick);
        const GameObject& chosen = GetGameObject(object);
        if (itemSlot >= 0 && TakesItems(chosen)) {
            Interface().setModalFlag(1);
            Service().giveItem(static_cast<int>(chosen.serverId) + kGiveItemReceiverBase, itemSlot, 0);
        }
    } else if (itemSlot >= 0 && !placedOnMarker) {
        AskConfirmation(kDropItemQuestion, "Do you really wish to\ndrop this item?", kQuestionTextKind, itemSlot, 0,
                        0, 0);
    }
    Interface().showWindow(kSelectionWindowKind, false);
    Interface().clearSelection();
}

// A creature the player may see, or any ground object, is talked to or used,
// at most once a second.
void RightClick(const WorldPick& pick, int modifiers) {
    if (ShiftHeld(modifiers) && AskAboutPick(pick)) {
        Interface().clearSelection();
        Interface().refreshWindow(kTargetWindowKind);
        return;
    }
    const int object = pick.kind == kPickDoor ? GroundObjectOfDoor(pick.number) : PickedObject(pick);
    const GameObject& chosen = GetGameObject(object);
    const bool creature = chosen.kind == kCreatureKind && chosen.hiddenState == 0 && chosen.untargetable == 0;
    if (object != 0 && (creature || chosen.kind == kGroundObjectKind)) {
        SetPlayerTarget(object, kTargetFromClick);
        PlayerControlTimers& timers = Session().controlTimers;
        if (timers.interaction > 0) {
            ShowSystemLine("%s", "You must wait one more second to interact again!");
        } else {
            Service().interact(static_cast<int>(chosen.serverId));
            timers.interaction = kInteractionWaitMs;
        }
    }
    Interface().clearSelection();
    Interface().refreshWindow(kTargetWindowKind);
}

}  // namespace

int BackpackItemSlot(int slot) {
    if (slot >= 0 && slot <= 3) return slot + 10;
    if (slot >= 10 && slot <= 25) return slot + 11;
    if ((slot >= 40 && slot <= 79) || (slot >= 500 && slot <= 504)) return slot;
    return -1;
}

bool InteractWithPicked(const WorldPick& pick) {
    if (PlayerDead()) return false;
    int candidate = PickedObject(pick);
    if (pick.kind == kPickDoor) {
        if (PassZoneDoor(pick.number)) return true;
        OpenDoor(pick.number);
        candidate = GroundObjectOfDoor(pick.number);
    }
    if (candidate == 0) return false;
    SetPlayerTarget(0);
    SetPlayerTarget(candidate, kTargetFromClick);
    return true;
}

bool InteractWithNearest() {
    if (PlayerDead()) return false;
    const int own = FigureOf(OwnObject());
    const int mount = FigureOf(GetPlayerMount());
    WorldPick pick;
    int source = 0;
    pick.number = PickAtScreen(-1, -1, own, own, &pick.kind, &source, mount, mount, false);
    return InteractWithPicked(pick);
}

void ActOnWorldClick(const ClickRecord& click, const WorldPick& pick, int modifiers) {
    if (PlayerDead()) return;
    int dragKind = -1;
    const int dragSlot = Interface().draggedObject(&dragKind);
    const int itemSlot = dragKind == kBackpackDragKind ? BackpackItemSlot(dragSlot) : -1;
    if (click.kind == kLeftClick)
        LeftClick(pick, itemSlot, modifiers);
    else if (click.kind == kRightClick || click.kind == kRightDoubleClick)
        RightClick(pick, modifiers);
}

void HandleWorldClick(const ClickRecord& click, int modifiers) {
    if (PlayerDead()) return;
    const int own = OwnObject();
    const bool firstPerson = CameraGetMode() == kFirstPerson;
    const bool onHorse = own != 0 && GetGameObject(own).ridingHorse != 0;
    const int ownSkip = firstPerson ? FigureOf(own) : 0;
    const int mountSkip = firstPerson || !onHorse ? FigureOf(GetPlayerMount()) : 0;
    WorldPick pick;
    int source = 0;
    pick.number = PickAtScreen(click.x, click.y, ownSkip, ownSkip, &pick.kind, &source, mountSkip, mountSkip, true);
    GetPickPoint(&pick.x, &pick.y, &pick.z);
    ActOnWorldClick(click, pick, modifiers);
}
