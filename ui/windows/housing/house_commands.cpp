/*
 * Turns a house window's command number into client messages, window changes and appearance
 * previews. HandleHouseCommand picks the action; the helpers above it read their input from the
 * window links or the interface's flat calls and send through HouseMessages(). The links are one
 * shared struct, which SetHouseWindowLinks replaces and CurrentHouseWindowLinks exposes for
 * reading or changing in place. Function pointers in it are tested before use, so a missing link
 * skips its step or leaves a default value.
 */
#include "ui/windows/housing/house_commands.h"

#include "ui/manager/calls/ifm_housing.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "ui/windows/housing/house_permissions_window.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_window_calls.h"
#include "util/string_table.h"

namespace {

// The numbers are the command values HandleHouseCommand receives, so they must match what the
// windows' actions deliver.
enum HouseCommand : int {
    kSendExteriorPurchase = 1,
    kCloseExterior = 2,
    kPreviewExterior = 3,
    kPlaceGardenItem = 4,
    kTargetHouse = 5,
    kHouseInformation = 6,
    kBuyDecorations = 7,
    kToggleLock = 8,
    kToggleHookPoints = 9,
    kSendInteriorPurchase = 10,
    kCloseInterior = 11,
    kPreviewInterior = 12,
    kRemoveGardenItem = 13,
    kRotate15 = 14,
    kRotate345 = 15,
    kRotate90 = 16,
    kRotate270 = 17,
    kTogglePermissions = 18,
    kToggleFriendList = 19,
    kSavePermissions = 20,
    kSendFriendLevel = 21,
};

// Values of client message 0's value byte.
constexpr int kTargetPlain = 0;
constexpr int kTargetDecorations = 1;
constexpr int kTargetInformation = 7;
constexpr int kRotationFormPlain = 2;
constexpr int kRotationFormMode = 3;

HouseWindowLinks gLinks;

// The house kept for the house windows, read through its own link and not through CurrentHouse();
// 0 when the link is missing. Permission, friend and garden removal messages use this one, while
// targeting and appearance calls use CurrentHouse().
int WindowHouse() { return gLinks.windowHouse != nullptr ? gLinks.windowHouse() : 0; }

void Show(int kind, bool show) {
    if (gLinks.showWindow != nullptr) gLinks.showWindow(kind, show);
}

bool Shown(int kind) { return gLinks.isWindowShown != nullptr && gLinks.isWindowShown(kind); }

void ResetHouseList() {
    if (gLinks.resetHouseList != nullptr) gLinks.resetHouseList();
}

// Sends nothing when the link is missing or reports that its window has no values; the callers
// close the window either way.
void SendPurchase(bool (*values)(std::uint16_t (&)[kHouseAppearanceWords])) {
    std::uint16_t words[kHouseAppearanceWords] = {};
    if (values != nullptr && values(words)) HouseMessages().sendAppearance(words);
}

// House 0 means there is no current house, so neither the target message nor the clearing goes
// out.
void SendTarget(int value, bool clearTarget) {
    if (CurrentHouse() == 0) return;
    HouseMessages().sendTarget(CurrentHouse(), value);
    if (clearTarget) HouseMessages().clearTarget();
}

// A locked interior stops the rotation before the target is read, and the player gets a system
// line instead.
void Rotate(int step) {
    if (IsHouseInteriorLocked()) {
        HouseMessages().systemLine(GetGameText("House interior is locked!", 0));
        return;
    }
    int group = 0;
    int index = 0;
    int mode = 0;
    // Without this link the group, index and mode stay 0 and the message is still sent.
    if (gLinks.rotationTarget != nullptr) gLinks.rotationTarget(group, index, mode);
    // The message takes index before group, the reverse of the order in which the link fills them.
    // A nonzero mode selects form 3, zero selects form 2.
    HouseMessages().sendRotation(index, group, step, mode != 0 ? kRotationFormMode : kRotationFormPlain);
}

void SavePermissions() {
    // The cast yields null when the window is absent or of another class, and then nothing is
    // saved.
    const auto* window = dynamic_cast<HousePermissionsWindow*>(IFM_GetWindow(kPermissionsWindowKind));
    if (window == nullptr) return;
    std::uint8_t record[HousePermissionsWindow::kRecordSize] = {};
    window->GetLevelPermissions(record);
    std::uint8_t message[kPermissionRecordSize] = {};
    // The loop runs over the window's record size, so the message record must be at least that
    // long; bytes beyond the copied ones stay 0.
    for (int i = 0; i < HousePermissionsWindow::kRecordSize; ++i) message[i] = record[i];
    HouseMessages().sendPermissions(message, WindowHouse(), IFM_GetHousePermissionRow());
    // Asks for the permissions again after the save has been sent, so the order of the two
    // messages matters.
    HouseMessages().requestPermissions(WindowHouse());
}

void PlaceGardenItem() {
    int orientation = 0;
    int itemSlot = 0;
    int point = 0;
    // The placement is addressed to the last target of the message hooks, not to WindowHouse().
    if (IFM_GetGardenPlacement(orientation, itemSlot, point))
        HouseMessages().sendGardenPlacement(itemSlot, HouseMessages().lastTarget(), point, orientation);
}

void RemoveGardenItem() {
    auto* window = dynamic_cast<GardenPlacementWindow*>(IFM_GetWindow(kGardenWindowKind));
    // Taking the entry also resets it to -1 in the window, so one click leads to at most one
    // removal message.
    const int entry = window != nullptr ? window->TakeClickedEntry() : -1;
    if (entry != -1) HouseMessages().sendGardenRemoval(entry, WindowHouse());
}

void CloseExterior() {
    Show(kExternalOptionsWindowKind, false);
    ResetHouseList();
    // Applies the stored exterior again, which drops a preview that was not bought.
    ApplyHouseAppearance(CurrentHouse());
}

// Closes the rotation, permissions and friend list windows along with the interior options, then
// puts the stored interior back.
void CloseInterior() {
    Show(kInternalOptionsWindowKind, false);
    Show(kRotateWindowKind, false);
    Show(kPermissionsWindowKind, false);
    Show(kFriendListWindowKind, false);
    ResetHouseList();
    RestoreHouseAppearance(CurrentHouse());
}

}  // namespace

// Replaces the whole struct: a link the caller leaves unset goes back to its default and does not
// keep its earlier value.
void SetHouseWindowLinks(const HouseWindowLinks& links) { gLinks = links; }

HouseWindowLinks& CurrentHouseWindowLinks() { return gLinks; }

bool IsHouseInteriorLocked() { return gLinks.interiorLocked != nullptr && gLinks.interiorLocked(); }

void HandleHouseCommand(int command) {
    switch (command) {
        case kSendExteriorPurchase:
            // The values are read from the choice window before CloseExterior hides it and resets
            // the house list.
            SendPurchase(gLinks.exteriorValues);
            CloseExterior();
            break;
        case kCloseExterior: CloseExterior(); break;
        case kPreviewExterior: {
            HouseExteriorChoice choice;
            if (gLinks.exteriorChoice != nullptr && gLinks.exteriorChoice(choice)) {
                PreviewHouseExterior(CurrentHouse(), choice);
            }
            break;
        }
        case kPlaceGardenItem: PlaceGardenItem(); break;
        case kTargetHouse: SendTarget(kTargetPlain, true); break;
        case kHouseInformation: SendTarget(kTargetInformation, false); break;
        case kBuyDecorations: SendTarget(kTargetDecorations, true); break;
        case kToggleLock:
            if (gLinks.setInteriorLocked != nullptr) gLinks.setInteriorLocked(!IsHouseInteriorLocked());
            break;
        case kToggleHookPoints: HouseMessages().sendTextCommand("housepoints toggle"); break;
        case kSendInteriorPurchase:
            SendPurchase(gLinks.interiorValues);
            CloseInterior();
            break;
        case kCloseInterior: CloseInterior(); break;
        case kPreviewInterior: {
            HouseInteriorChoice choice;
            if (gLinks.interiorChoice != nullptr && gLinks.interiorChoice(choice)) {
                PreviewHouseInterior(CurrentHouse(), choice);
            }
            break;
        }
        case kRemoveGardenItem: RemoveGardenItem(); break;
        case kRotate15: Rotate(15); break;
        // Turning back is passed as a positive step: 345 is 360 - 15, and 270 below is 360 - 90.
        case kRotate345: Rotate(345); break;
        case kRotate90: Rotate(90); break;
        case kRotate270: Rotate(270); break;
        case kTogglePermissions:
            if (Shown(kPermissionsWindowKind)) {
                Show(kPermissionsWindowKind, false);
            } else {
                // The old list entries are cleared before the request, so the window does not open
                // on those of an earlier showing.
                IFM_ClearListWindowEntries();
                HouseMessages().requestPermissions(WindowHouse());
                // The service's protocol carries no level permissions for the
                // window: it opens on the request with the levels cleared.
                Show(kPermissionsWindowKind, true);
            }
            break;
        case kToggleFriendList:
            if (Shown(kFriendListWindowKind)) {
                Show(kFriendListWindowKind, false);
            } else {
                // Only requests the list; unlike the permissions case, this branch does not show
                // the window itself.
                HouseMessages().requestFriendList(WindowHouse());
            }
            break;
        case kSavePermissions: SavePermissions(); break;
        case kSendFriendLevel: {
            int entry = -1;
            int level = -1;
            if (gLinks.friendChoice != nullptr) gLinks.friendChoice(entry, level);
            // Both an entry and a level must be chosen; a missing link leaves both at -1 and ends
            // here too.
            if (entry == -1 || level == -1) break;
            HouseMessages().sendFriendLevel(WindowHouse(), entry, level);
            // Requests the list again after the change is sent.
            HouseMessages().requestFriendList(WindowHouse());
            break;
        }
        // Unknown command numbers are ignored.
        default: break;
    }
}
