#include "ui/manager/calls/ifm_group.h"

void IFM_ClearGroupCount() {
    // provisional: the full version clears the group member count of the interface manager
}

void IFM_SetGroupList(const std::int32_t*, int) {
    // provisional: the full version copies the group member records into the group window
}
