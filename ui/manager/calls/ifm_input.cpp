#include "ui/manager/calls/ifm_input.h"

#include "ui/manager/core/interface_manager.h"

void IFM_ScrollAtPoint(int x, int y, int steps) {
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->ScrollAtPoint(x, y, steps);
}

int IFM_CrashRecordFlag() {
    // provisional: the full version returns the interface manager's flag that the crash record carries;
    // which of the manager's flags it is is not settled yet, so none is reported
    return 0;
}
