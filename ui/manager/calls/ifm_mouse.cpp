#include "ui/manager/calls/ifm_mouse.h"

#include "ui/manager/core/interface_manager.h"

bool IFM_OnMouseButtonDown(int x, int y, int code) {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr && manager->OnMouseButtonDown(x, y, code);
}

bool IFM_OnMouseButtonUp(int x, int y, int code) {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr && manager->OnMouseButtonUp(x, y, code);
}

void IFM_OnMouseMove(int x, int y, int code) {
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->OnMouseMove(x, y, code);
}

bool IFM_IsPointerOverInterface() {
    const InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr && manager->pointerOverWindow;
}
