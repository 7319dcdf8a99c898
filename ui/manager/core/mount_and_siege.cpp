#include <array>

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/character_item_tables.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/mount_display.h"
#include "ui/manager/core/siege_display.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/record_layouts.h"
#include "util/string_table.h"

namespace {

constexpr int kMountEntry = 7;
constexpr int kBardingEntry = 8;
constexpr int kSaddlebagEntry = 9;
// The saddlebag pages' items in the character sheet's item table.
constexpr int kFirstSaddlebagEntry = 68;
constexpr int kSaddlebagSlots = MountDisplay::kSaddlebagSlots;
constexpr int kNoPage = -1;
constexpr float kSecondsPerMillisecond = 0.001f;
// The helper's bar runs two seconds shorter than the engine's.
constexpr int kHelperLeadMs = 2000;
// The engine a helper works on is shown disabled as this kind.
constexpr int kHelperEngineKind = 39;

enum SiegeState : int {
    kSiegeIdle = 0,
    kSiegeAiming = 1,
    kSiegeArming = 2,
    kSiegeLoading = 3,
    kSiegeHelping = 5,
};

CharacterItemTables* ItemTables(InterfaceManager& kManager)
{
    return dynamic_cast<CharacterItemTables*>(kManager.GetWindowByIndex(kWindowStats));
}

MountDisplay* Mount(const InterfaceManager& kManager)
{
    return dynamic_cast<MountDisplay*>(kManager.GetTemplateWindow(kWindowMount));
}

SiegeDisplay* Siege(const InterfaceManager& kManager)
{
    return dynamic_cast<SiegeDisplay*>(kManager.GetTemplateWindow(kWindowSiege));
}

// The icon of a present item (its item id), -1 for an empty or missing one.
int ItemIcon(const std::uint8_t* pucRecord)
{
    return pucRecord != nullptr ? RecordInt(pucRecord, kItemId) : -1;
}

void SetSiegeTimer(InterfaceDataStore& kStore, const char* pcKey, float fMaximum)
{
    if (ProgressValue* pkTimer = kStore.FindNumber(pcKey)) {
        pkTimer->maximum = fMaximum;
        pkTimer->Set(0.0f);
    }
}

const char* SiegeStateLabel(int iState, bool bMoving)
{
    switch (iState) {
    case kSiegeIdle: return bMoving ? GetGameText("Moving", 1899) : GetGameText("Armed", 1900);
    case kSiegeAiming: return GetGameText("Aiming", 1901);
    case kSiegeArming: return GetGameText("Arming", 1902);
    case kSiegeLoading: return GetGameText("Loading", 1903);
    case kSiegeHelping: return GetGameText("Helping", 1904);
    default: return "";
    }
}

}  // namespace

void InterfaceManager::SetMountItems(const std::uint8_t* pucRecords)
{
    CharacterItemTables* pkTables = ItemTables(*this);
    if (pkTables != nullptr && pucRecords != nullptr)
        pkTables->SetMountRecords(pucRecords);
    MountDisplay* pkMount = Mount(*this);
    if (pkMount == nullptr)
        return;
    const auto kIcon = [pkTables](int iEntry) {
        return pkTables != nullptr ? ItemIcon(pkTables->ItemTableRecord(iEntry)) : -1;
    };
    pkMount->ShowMountPart(0, kIcon(kMountEntry));
    pkMount->ShowMountPart(1, kIcon(kBardingEntry));
    const int iSaddlebag = kIcon(kSaddlebagEntry);
    if (iSaddlebag != -1) {
        pkMount->ShowSaddlebag(true, iSaddlebag);
        return;
    }
    pkMount->ShowSaddlebag(false, -1);
    pkMount->ClearModel();
    for (int iSlot = 0; iSlot < kSaddlebagSlots; ++iSlot) {
        pkMount->ShowSaddlebagItem(iSlot, -1);
        pkMount->ShowSaddlebagSlot(iSlot, false);
        SetStoreText(*GetDataStore(), IndexedKey("mount_saddlebag_slot_%d", iSlot + 1).c_str(), "");
    }
}

void InterfaceManager::RefreshMountSlots(int iPage)
{
    MountDisplay* pkMount = Mount(*this);
    if (pkMount == nullptr)
        return;
    pkMount->SelectBagPage(iPage);
    const int iShown = pkMount->GetBagPage();
    if (iShown == kNoPage)
        return;
    CharacterItemTables* pkTables = ItemTables(*this);
    for (int iSlot = 0; iSlot < kSaddlebagSlots; ++iSlot) {
        const std::uint8_t* pucItem =
            pkTables != nullptr ? pkTables->ItemTableRecord(kFirstSaddlebagEntry + kSaddlebagSlots * iShown + iSlot)
                                : nullptr;
        SetStoreText(*GetDataStore(), IndexedKey("mount_saddlebag_slot_%d", iSlot + 1).c_str(),
                     pucItem != nullptr ? RecordText(pucItem, 0, kItemNameSize) : "");
        pkMount->ShowSaddlebagItem(iSlot, ItemIcon(pucItem));
    }
}

void InterfaceManager::SetSiegeState(int iMilliseconds, int iState)
{
    InterfaceDataStore& kStore = *GetDataStore();
    SetSiegeTimer(kStore, "siege_timer", static_cast<float>(iMilliseconds) * kSecondsPerMillisecond);
    SetSiegeTimer(kStore, "siege_helper_timer",
                  static_cast<float>(iMilliseconds - kHelperLeadMs) * kSecondsPerMillisecond);
    SetStoreText(kStore, "siege_timer_label", SiegeStateLabel(iState, siegeMoving));
    SiegeDisplay* pkSiege = Siege(*this);
    if (iState == kSiegeIdle) {
        SetSiegeTimer(kStore, "siege_timer", 0.0f);
        SetSiegeTimer(kStore, "siege_helper_timer", 0.0f);
    } else if (iState == kSiegeHelping && pkSiege != nullptr) {
        pkSiege->SetSiegeWeapon(0, kHelperEngineKind);
        pkSiege->ShowSiegeTimer(SiegeDisplay::kHelperTimer);
    } else if (pkSiege != nullptr) {
        pkSiege->ShowSiegeTimer(SiegeDisplay::kMainTimer);
    }
    siegeState = iState;
}

void InterfaceManager::SetSiegeMoving(bool bMoving, int iHits)
{
    if (SiegeDisplay* pkSiege = Siege(*this))
        pkSiege->SetSiegeMoving(bMoving);
    SetStoreNumber(*GetDataStore(), "siege_hits", static_cast<float>(iHits));
    siegeMoving = bMoving;
}
