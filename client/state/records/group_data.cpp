/*
 * Owns the flat group records and clears the group in the id list, the records, the interface and
 * the name plate colours together.
 */
#include "client/state/records/group_data.h"

#include <algorithm>
#include <iterator>

#include "game/figures/plates/name_plates.h"
#include "game/state/relations/group_members.h"
#include "ui/manager/calls/ifm_group.h"

namespace {

std::array<std::int32_t, kGroupRecordWords> g_records{};

}  // namespace

std::array<std::int32_t, kGroupRecordWords>& GroupMemberRecords() { return g_records; }

void ResetGroupData() {
    std::fill(std::begin(GroupServerIds), std::end(GroupServerIds), 0);
    g_records.fill(0);
    IFM_ClearGroupCount();
    // Flag 0 means no first member, as in PublishGroup. The members in GroupTable are separate and
    // stay as they are.
    IFM_SetGroupList(g_records.data(), 0);
    RefreshAllNamePlateColors();
}
