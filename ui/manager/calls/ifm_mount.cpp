#include "ui/manager/calls/ifm_mount.h"

#include "game/render/lights/scene_fog.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"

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
    // provisional: the full version shows the first saddlebag value in the mount window; what the window
    // makes of it (a slot flag word, an encumbrance) is not settled yet, so the value is only kept
    RecordedMountWindow().saddlebag1 = value;
}

void IFM_SetSaddlebagValue2(int value) {
    // provisional: the full version shows the second saddlebag value in the mount window; what the window
    // makes of it is not settled yet, so the value is only kept
    RecordedMountWindow().saddlebag2 = value;
}

void IFM_SetMountView(int size, int figure, int animation) {
    MountWindowValues& values = RecordedMountWindow();
    values.viewSize = size;
    values.viewFigure = figure;
    values.viewAnimation = animation;
    ++values.viewCalls;
    InterfaceManager* manager = InterfaceManager::Current();
    UIWindowBase* mount = manager != nullptr ? manager->GetTemplateWindow(kWindowMount) : nullptr;
    if (mount != nullptr && GetWindowFactory().mountFigure != nullptr)
        values.viewShown = GetWindowFactory().mountFigure(*mount, figure, size, animation);
    if (values.viewShown) ReapplyFogColor();
}
