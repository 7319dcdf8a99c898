/*
 * Carries the server's inventory message from the payload to the slot table, the windows and the
 * player's figure. ApplyInventory parses all records into the shared gRead buffer and refuses the
 * message if one is bad; only then does it apply the update kind, store the records and note which
 * slot groups changed. Those notes decide which lists are refreshed and whether the figure is
 * rebuilt or just has its held items attached again. The table's merchant mode decides whether
 * house vault slots are treated as a player merchant's stock.
 */
#include "client/handlers/trade/inventory_messages.h"

#include <cstdio>
#include <cstring>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/handlers/objects/player_figure_view.h"
#include "client/handlers/trade/item_wire_record.h"
#include "client/protocol/payload_reader.h"
#include "client/state/records/inventory_table.h"
#include "game/figures/objects/cloak_hood.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_items.h"
#include "game/state/player/player_records.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/windows/items/inventory_services.h"
#include "util/string_table.h"

namespace {

constexpr int kHeaderSize = 4;
constexpr int kVaultWindow = 21;
constexpr int kConsignmentWindow = 26;
constexpr int kPlayerMerchantWindow = 38;

// Drag kinds that an arriving record can cancel.
constexpr int kInventoryDrag = 5;
constexpr int kVaultDrag = 27;
constexpr int kMerchantDrag = 38;
constexpr int kHeldSlotDrag = 42;

// Kinds of update.
enum UpdateKind {
    kPlainUpdate = 0,
    kWornUpdate = 1,
    kBackpackUpdate = 2,
    kStorageVault = 3,
    kHouseVault = 4,
    kMerchantPage = 5,
    kConsignmentPage = 6,
    kStorageVaultShown = 13,
    kHouseVaultShown = 14,
    kMerchantPageShown = 15,
    kConsignmentPageShown = 16,
};

struct ReadSlot {
    int slot;
    ItemRecord record;
};

// Main thread only: the records of one message, read before any is kept.
ReadSlot gRead[256];

// Both ends belong to the range.
bool InRange(int slot, int first, int last) { return slot >= first && slot <= last; }

void RefuseInventory(const ServerMessage& message, const char* why) {
    LogBadPayload(message.code, message.length, why);
}

void ShowVault(ItemList list) {
    IFM_RefreshItemList(list);
    IFM_ShowWindow(kVaultWindow, 1);
}

void ShowMerchantVault() {
    // The mode outlasts this message: later updates keep treating the house vault slots as
    // merchant stock until a house vault kind (4 or 14) sets it back to 0.
    Inventory().merchantMode = 1;
    IFM_RefreshItemList(ItemList::MerchantVault);
    IFM_ShowWindow(kPlayerMerchantWindow, 1);
    IFM_RefreshMerchantWindow();
}

// Must run before the message's records are stored. Kinds 1 to 6 first clear their slot range, so
// the records that follow become its whole content; kinds 13 to 16 open the same windows without
// clearing, so the records are laid over what is there. Kind 0 and unknown kinds change nothing
// here.
void ApplyUpdateKind(int kind, int vaultNumber) {
    InventoryTable& table = Inventory();
    char title[kItemLineNameSize];
    switch (kind) {
    case kWornUpdate:
        ClearInventorySlots(kWornFirst, kWornLast);
        IFM_RefreshItemList(ItemList::Worn);
        break;
    case kBackpackUpdate:
        ClearInventorySlots(kBackpackFirst, kBackpackLast);
        IFM_RefreshItemList(ItemList::Backpack);
        break;
    case kStorageVault:
        ClearInventorySlots(kStorageVaultFirst, kStorageVaultLast);
        IFM_SetVaultWindowLabel(GetGameText("Storage Vault", 936));
        ShowVault(ItemList::StorageVault);
        break;
    case kHouseVault:
        table.merchantMode = 0;
        ClearInventorySlots(kHouseVaultFirst, kHouseVaultLast);
        // The number counts from 0 in the message, so 0 is shown as House Vault 1.
        std::snprintf(title, sizeof title, GetGameText("House Vault %d", 1319), vaultNumber + 1);
        IFM_SetVaultWindowLabel(title);
        ShowVault(ItemList::HouseVault);
        break;
    case kMerchantPage:
    case kConsignmentPage:
        // Merchant and consignment pages have no slots of their own; they reuse the house vault's
        // range, so opening one discards the house vault records held there.
        ClearInventorySlots(kHouseVaultFirst, kHouseVaultLast);
        ShowMerchantVault();
        break;
    case kStorageVaultShown:
        ShowVault(ItemList::StorageVault);
        break;
    case kHouseVaultShown:
        table.merchantMode = 0;
        ShowVault(ItemList::HouseVault);
        break;
    case kMerchantPageShown:
    case kConsignmentPageShown:
        ShowMerchantVault();
        break;
    default:
        break;
    }
}

// True when a record arriving for the slot ends the drag under way.
bool EndsDrag(int slot, int dragSlot, int dragKind, bool merchantMode) {
    // Some drag slots count in the interface's numbering, so the offset has to be added before
    // comparing: drag slot 2 matches inventory slot 12, and drag slot 10 matches slot 21. The
    // other ranges use the same number on both sides.
    if (dragKind == kInventoryDrag) {
        if (InRange(slot, 7, 9) || InRange(slot, 14, 17) || InRange(slot, 40, 109)) return slot == dragSlot;
        if (InRange(slot, 10, 13)) return slot == dragSlot + 10;
        if (InRange(slot, 20, 37)) return slot == dragSlot + 11;
        return false;
    }
    // Both vaults count their drag slots from 0, so drag slot 5 matches slot 115 of the storage
    // vault as well as slot 155 of the house vault. The second match is dropped in merchant mode,
    // where kind 38 covers those slots.
    if (dragKind == kVaultDrag) {
        if (InRange(slot, 110, 149)) return slot == dragSlot + 110;
        return !merchantMode && InRange(slot, 150, 249) && slot == dragSlot + 150;
    }
    if (dragKind == kMerchantDrag) return merchantMode && InRange(slot, 150, 249) && slot == dragSlot + 150;
    // The drag slot is not compared here: a record for any of slots 14 to 17 ends this kind of
    // drag.
    if (dragKind == kHeldSlotDrag) return InRange(slot, 14, 17);
    return false;
}

// The inventory slot an interface slot of the consignment highlight names.
int ConsignmentInventorySlot(int slot) {
    // For example, 2 gives slot 12 and 12 gives slot 23; numbers outside the two ranges pass
    // through unchanged.
    if (InRange(slot, 0, 3)) return slot + 10;
    if (InRange(slot, 10, 25)) return slot + 11;
    return slot;
}

// The storage lists that records of the message's slots change: the storage
// vault's, and the house vault's unless the player merchant shows it.
void RefreshStorageLists(const ReadSlot* read, int count, bool merchantMode) {
    // The hits are gathered first so that a list is refreshed at most once, however many records
    // fall into it.
    bool storage = false;
    bool house = false;
    for (int n = 0; n < count; ++n) {
        storage |= InRange(read[n].slot, kStorageVaultFirst, kStorageVaultLast);
        house |= !merchantMode && InRange(read[n].slot, kHouseVaultFirst, kHouseVaultLast);
    }
    if (storage) IFM_RefreshItemList(ItemList::StorageVault);
    if (house) IFM_RefreshItemList(ItemList::HouseVault);
}

// Turns the upper four flag bits into one mode. The highest set bit wins, so 0x60 gives 3, and
// with none of the four set the mode is 0.
int HeldWeaponMode(int flags) {
    if (flags & 0x80) return 4;
    if (flags & 0x40) return 3;
    if (flags & 0x20) return 2;
    if (flags & 0x10) return 1;
    return 0;
}

}  // namespace

void AppendItemConditionText(ItemRecord& record) {
    // The type sits in the low six bits; a byte of 0x6A still reads as type 42.
    const int type = record.values[4] & 0x3F;
    const int figure = record.values[2];
    const int condition = record.values[8];
    char suffix[64] = {};
    if (type >= 1 && type <= 30) {
        // The figure counts tenths here, so 165 is printed as 16.5 dps.
        std::snprintf(suffix, sizeof suffix, GetGameText(" (%d%%, %d.%d dps)", 1325), condition, figure / 10,
                      figure % 10);
    } else if (type >= 31 && type <= 40) {
        std::snprintf(suffix, sizeof suffix, GetGameText(" (%d%%, AF %d)", 1326), condition, figure);
    } else if ((type == 42 && figure >= 10) || (type == 45 && figure >= 4)) {
        std::snprintf(suffix, sizeof suffix, " (%d%%)", condition);
    }
    // The limit leaves room for the closing zero, so a long name cuts the suffix short instead of
    // overrunning the field. The suffix is appended on each call, so a record must pass through
    // here once.
    std::strncat(record.name, suffix, sizeof record.name - std::strlen(record.name) - 1);
}

void ApplyInventory(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (!reader.Holds(0, kHeaderSize)) return LogShortPayload(message.code, message.length);
    const int count = reader.U8At(0);
    const int flags = reader.U8At(1);
    const int selectors = reader.U8At(2);
    const int kind = reader.U8At(3);

    // Every record is read and checked before anything changes.
    int at = kHeaderSize;
    // The count is a single byte, at most 255, so the 256 entries of gRead are enough without a
    // further check.
    for (int n = 0; n < count; ++n) {
        if (!reader.Holds(at, 1)) return RefuseInventory(message, "record past the payload");
        ReadSlot& read = gRead[n];
        read.slot = reader.U8At(at++);
        if (read.slot >= kInventorySlots) return RefuseInventory(message, "slot out of range");
        ResetItemRecord(read.record);
        if (at == reader.Length()) continue;  // a closing slot byte empties the slot
        // Records vary in length, so the next slot byte is found only by adding the bytes this one
        // used.
        const int used = ParseItemRecord(reader, at, read.record);
        if (used < 0) return RefuseInventory(message, "item record past the payload");
        at += used;
    }

    InventoryTable& table = Inventory();
    // A kind of -1 means no drag to the loop below, which sets it back to -1 after cancelling so
    // that one message cancels a drag once.
    int dragKind = -1;
    int dragSlot = IFM_GetDraggedObject(&dragKind);
    IFM_SetModalFlag(0);
    // Has to come before the storing loop: a clearing kind would otherwise wipe the new records,
    // and the loop reads the merchant mode set here. The flags byte doubles as the vault number
    // for kind 4.
    ApplyUpdateKind(kind, flags);

    bool wornChanged = false;
    bool heldChanged = false;
    bool listsChanged = false;
    for (int n = 0; n < count; ++n) {
        ReadSlot& read = gRead[n];
        const int slot = read.slot;
        const bool merchantMode = table.merchantMode != 0;
        // The suffix is added before the record is stored, so the table holds the finished text. A
        // record without a name is left alone and its name stays empty.
        if (merchantMode && InRange(slot, kHouseVaultFirst, kHouseVaultLast) && read.record.name[0] != '\0') {
            AppendItemConditionText(read.record);
        }
        StoreInventoryItem(slot, read.record);
        if (dragKind != -1 && EndsDrag(slot, dragSlot, dragKind, merchantMode)) {
            IFM_CancelDrag();
            dragKind = -1;
        }
        // These notes steer the work after the loop: slots 21 to 28 lead to a figure rebuild,
        // slots 10 to 13 just to attaching the held items and refreshing the parts, and backpack
        // slots to the lists alone.
        wornChanged |= InRange(slot, 10, 13);
        heldChanged |= InRange(slot, 21, 28);
        listsChanged |= InRange(slot, 10, 13) || InRange(slot, 21, 28) || InRange(slot, kBackpackFirst, kBackpackLast);
        // Looked up again for each record, because the branch below clears the highlight once the
        // record for its slot has arrived.
        const int highlight = PendingConsignmentSlot();
        if (highlight >= 0 && ConsignmentInventorySlot(highlight) == slot) {
            IFM_ShowWindow(kConsignmentWindow, 0);
            ClearConsignmentHighlight();
        }
    }
    // A message of exactly two records, say for slots 40 and 52, is taken as a swap of those
    // slots, whatever its kind.
    if (count == 2) {
        table.swappedSlots[0] = gRead[0].slot;
        table.swappedSlots[1] = gRead[1].slot;
        IFM_SetSwappedSlots(gRead[0].slot, gRead[1].slot);
    }
    if (listsChanged) IFM_RefreshItemLists();
    RefreshStorageLists(gRead, count, table.merchantMode != 0);

    bool hoodChanged = false;
    // Kinds 0 and 1 alone carry these bits. For kind 4 the same byte is a vault number, and
    // reading it as bits would change the weapon mode and the hood.
    if (kind == kPlainUpdate || kind == kWornUpdate) {
        IFM_SetHeldWeaponMode(HeldWeaponMode(flags));
        // Two selectors share the byte: 0x21 gives 2 for the first and 1 for the second. A changed
        // selector updates the figure even when no item moved.
        const int selectorA = selectors >> 4;
        const int selectorB = selectors & 0x0F;
        if (selectorA != table.heldSelectorA || selectorB != table.heldSelectorB) {
            table.heldSelectorA = selectorA;
            table.heldSelectorB = selectorB;
            IFM_RefreshItemList(ItemList::Worn);
            wornChanged = true;
            heldChanged = true;
        }
        const int hood = flags & 0x01;
        // Compared before the new value is stored, or a change could not be seen.
        hoodChanged = hood != table.cloakHood;
        table.cloakHood = hood;
        table.secondAppearance = (flags >> 1) & 0x01;
    }

    const int object = message.state != nullptr ? message.state->ownObjectId : 0;
    // The table and the windows are already up to date at this point; without an own object just
    // the figure work is left out.
    if (object == 0) return;
    // Comes first because the calls below work on the object, which must already carry the new
    // items.
    CopyInventoryToPlayerObject(object);
    const int hoodState = GetCloakHoodState(object);
    // A hood change needs a rebuild only in hood states 1 and 2; changed held slots need one in
    // any state. The rebuild goes before the attaching below, so the held items go onto the
    // rebuilt figure.
    if ((hoodChanged && (hoodState == 1 || hoodState == 2)) || heldChanged) {
        GameObjectRebuildFigure(object, true);
    }
    if (wornChanged || heldChanged || hoodChanged) {
        GameObjectAttachHeldItems(object);
        RefreshObjectFigureParts(object);
        RefreshPlayerFigureState(message.state);
    }
}
