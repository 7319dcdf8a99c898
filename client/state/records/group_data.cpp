#include "client/state/records/group_data.h"

#include <algorithm>
#include <iterator>

#include "game/figures/plates/name_plates.h"
#include "game/state/relations/group_members.h"
#include "ui/manager/calls/ifm_group.h"

std::array<std::int32_t, kGroupRecordWords> GroupMemberRecords{};

void ResetGroupData() {
    std::fill(std::begin(GroupServerIds), std::end(GroupServerIds), 0);
    GroupMemberRecords.fill(0);
    IFM_ClearGroupCount();
    IFM_SetGroupList(GroupMemberRecords.data(), 0);
    RefreshAllNamePlateColors();
}
