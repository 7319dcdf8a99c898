/*
 * Resets the stored group member count and passes the group's member records on to
 * IFM_SetGroupMembers; the count is written only when the store lacks it or holds something other
 * than 0.
 */
#include "ui/manager/calls/ifm_group.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_character_items.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/data/store_access.h"

void IFM_ClearGroupCount() {
    InterfaceDataStore* store = CurrentDataStore();
    const ProgressValue* number = store != nullptr ? store->FindNumber("group_number") : nullptr;
    if (store != nullptr && (number == nullptr || number->value != 0.0f)) SetStoreNumber(*store, "group_number", 0.0f);
}

void IFM_SetGroupList(const std::int32_t* records, int flag) {
    IFM_SetGroupMembers(flag, reinterpret_cast<const std::uint8_t*>(records));
}
