#include "ui/manager/calls/ifm_group.h"

#include <string_view>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/record_layouts.h"

namespace {

void SetChangedNumber(InterfaceDataStore& store, const char* key, float value) {
    const ProgressValue* number = store.FindNumber(key);
    if (number == nullptr || number->value != value) SetStoreNumber(store, key, value);
}

}  // namespace

void IFM_ClearGroupCount() {
    if (InterfaceDataStore* store = CurrentDataStore()) SetChangedNumber(*store, "group_number", 0.0f);
}

void IFM_SetGroupList(const std::int32_t* records, int flag) {
    InterfaceDataStore* store = CurrentDataStore();
    if (store == nullptr || records == nullptr) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(records);
    int members = 0;
    for (int m = 0; m < kGroupRecordMembers; ++m) {
        const std::string_view name = RecordText(bytes + m * kGroupMemberRecordSize, 0, kGroupMemberNameSize);
        SetStoreText(*store, IndexedKey("group_name%d", m).c_str(), name);
        if (!name.empty()) ++members;
    }
    SetChangedNumber(*store, "group_number", static_cast<float>(members));
    SetChangedNumber(*store, "group_mode", static_cast<float>(flag));
}
