/*
 * Turns a mouse event in client pixels into the manager's move, press or release handler, and
 * answers whether the pointer is over a window. Each call fetches the current manager anew and
 * answers 0 or false when there is none.
 */
#include "ui/manager/calls/ifm_mouse.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/mouse/mouse_codes.h"

int IFM_DispatchMouse(int x, int y, int code) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return 0;
    const UIPoint point = manager->ScreenPointOfClient(x, y);
    x = point.x;
    y = point.y;
    switch (code) {
        case kMouseMove: manager->OnMouseMove(x, y, code); return 0;
        case kMouseRightDown:
        case kMouseLeftDown: return manager->OnMouseButtonDown(x, y, code) ? 1 : 0;
        case kMouseMiddleDown:
        case kMouseExtra1Down:
        // The manager still handles these presses, but its answer is dropped, so the caller gets 0
        // whatever the interface did.
        case kMouseExtra2Down: manager->OnMouseButtonDown(x, y, code); return 0;
        case kMouseRightUp:
        case kMouseLeftUp:
        case kMouseMiddleUp:
        case kMouseExtra1Up:
        case kMouseExtra2Up: manager->OnMouseButtonUp(x, y, code); return 0;
        default: return 0;
    }
}

bool IFM_IsPointerOverInterface() {
    const InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr && manager->pointerOverWindow;
}
