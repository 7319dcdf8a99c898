#pragma once

#include "platform/window/window_types.h"

class UIOverlay;
class UITemplateStore;
class UIWindowBase;
struct UIRect;

// The tooltip popup that the game windows own; the manager drives it
// through these once the windows' owner hands them over at start-up.
// Without them the interface shows no tooltips.
struct TooltipDriver {
    // When the interface is created and destroyed.
    void (*create)(UITemplateStore& store, HWND mainWindow) = nullptr;
    void (*destroy)() = nullptr;
    // Last in the manager's update, with the frame's milliseconds.
    void (*update)(int elapsedMs) = nullptr;
    // After every window is drawn.
    void (*draw)(UIOverlay* overlay) = nullptr;
    // A control's tooltip id under the pointer.
    void (*reportHover)(int id, void* context) = nullptr;
    // The registered regions at a client point, after every window has had
    // the mouse move.
    void (*hitTest)(int x, int y) = nullptr;
    void (*addRegion)(int id, const UIRect& rect, UIWindowBase* owner) = nullptr;
    void (*disableRegion)(int id) = nullptr;
};

void SetTooltipDriver(const TooltipDriver& driver);
const TooltipDriver& GetTooltipDriver();
