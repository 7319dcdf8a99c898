#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_trade_offer.h"

// The interface manager's flat calls for the inventory, the vaults, the
// trade, pet, timed-action and chooser windows.

inline constexpr int kItemLineNameSize = 128;

// Item lists the interface rebuilds on request.
enum class ItemList { Worn, Backpack, StorageVault, HouseVault, MerchantVault };

// The slot an item is being dragged from and, through kind, the drag's
// kind; 0 and -1 when nothing is dragged.
int IFM_GetDraggedObject(int* kind);
// The dragged count: the amount confirmed in the amount chooser for the
// drag under way (how many of a split stack move); 0, the whole, for a drag
// without a chosen amount and without an interface.
int IFM_GetDragState();
void IFM_SetModalFlag(int value);
void IFM_CancelDrag();
// The two slots of an inventory update that held exactly two records.
void IFM_SetSwappedSlots(int a, int b);
// Rebuilds the list's lines from the inventory through the painter the
// client installs (none leaves the lists as they are).
void IFM_RefreshItemList(ItemList list);
void IFM_SetItemListPainter(void (*paint)(ItemList list));
// Paints the worn and backpack lists again.
void IFM_RepaintInventoryLists();
// The held-weapon mode (0 none, 1 right hand, 2 left hand, 3 two-handed,
// 4 ranged) marks the active weapon lines; the worn list is rebuilt.
void IFM_SetHeldWeaponMode(int mode);
int IFM_GetHeldWeaponMode();
void IFM_SetVaultWindowLabel(const char* title);
void IFM_RefreshMerchantWindow();

// The trade window: both acceptance states and the partner's name (its
// sides are set through ifm_trade_offer.h).
void IFM_SetTradeAcceptance(int player, int partner);
void IFM_SetTradePartnerName(const char* name);

void IFM_SetPetWindow(const char* name, int progress, int maximum, int kind);
void IFM_RefreshPetItems();
void IFM_SetTimedActionTitle(const char* title);

// The emblem picker's four start values: IFM_SetEmblemPickerValues.
void IFM_SetChooserValues(const int (&values)[4]);
