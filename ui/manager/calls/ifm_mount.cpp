#include "ui/manager/calls/ifm_mount.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"

MountWindowValues& RecordedMountWindow() {
    static MountWindowValues values;
    return values;
}

void IFM_SetMountName(const char* name) {
    if (name == nullptr) return;
    RecordedMountWindow().name = name;
    ++RecordedMountWindow().calls;
    InterfaceManager* manager = InterfaceManager::Current();
    if (DataStoreText* text = manager != nullptr ? manager->GetDataStore()->FindText("mount_name") : nullptr) {
        text->text = name;
        text->changed = true;
    }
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
