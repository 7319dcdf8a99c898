#include "ui/manager/calls/ifm_input.h"

#include "ui/manager/core/interface_manager.h"

void IFM_ScrollAtPoint(int x, int y, int steps) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    const UIPoint point = manager->ScreenPointOfClient(x, y);
    manager->ScrollAtPoint(point.x, point.y, steps);
}

int IFM_CrashRecordFlag() {
    // provisional: the full version returns the interface manager's flag that the crash record carries;
    // which of the manager's flags it is is not settled yet, so none is reported
    return 0;
}
