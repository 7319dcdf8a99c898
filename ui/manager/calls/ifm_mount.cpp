#include "ui/manager/calls/ifm_mount.h"

MountWindowValues& RecordedMountWindow() {
    static MountWindowValues values;
    return values;
}

void IFM_SetMountName(const char* name) {
    // provisional: the full version sets the mount window's "mount_name" value
    if (name == nullptr) return;
    RecordedMountWindow().name = name;
    ++RecordedMountWindow().calls;
}

void IFM_SetSaddlebagValue1(int value) {
    // provisional: the full version shows the first saddlebag value in the mount window
    RecordedMountWindow().saddlebag1 = value;
}

void IFM_SetSaddlebagValue2(int value) {
    // provisional: the full version shows the second saddlebag value in the mount window
    RecordedMountWindow().saddlebag2 = value;
}

void IFM_SetMountView(int size, int figure, int animation) {
    // provisional: the full version shows the mount's figure in the interface manager's mount view
    MountWindowValues& values = RecordedMountWindow();
    values.viewSize = size;
    values.viewFigure = figure;
    values.viewAnimation = animation;
    ++values.viewCalls;
}
