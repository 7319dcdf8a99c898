#include "ui/windows/items/inventory_services.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/player_merchant_window.h"

namespace {

PlayerMerchantWindow* ConsignmentWindow() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager ? dynamic_cast<PlayerMerchantWindow*>(manager->GetWindowByIndex(kWindowPlayerMerchant)) : nullptr;
}

}  // namespace

void CopyInventoryToPlayerObject(int) {
    // provisional: the full version writes the worn and held models, colours and effects of the inventory into the
    // object, the same fields the worn-items message of another object fills
}

int PendingConsignmentSlot() {
    const PlayerMerchantWindow* merchant = ConsignmentWindow();
    if (merchant == nullptr) return -1;
    const MoneySelectorOpening& opening = merchant->GetSelectorOpening();
    return opening.mode == PlayerMerchantWindow::kModeAddItem ? opening.slot : -1;
}

void ClearConsignmentHighlight() {
    if (PlayerMerchantWindow* merchant = ConsignmentWindow()) merchant->ForgetSelectorOpening();
}
