#pragma once

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/ui_geometry.h"

class DockHost;
class InterfaceDataStore;
class UIControl;
class UIImageElement;
class UIWindowBase;
class WindowLayer;

// Cursor numbers of the interface.
enum UICursor : int {
    UI_CURSOR_ARROW = 1,
    UI_CURSOR_DIAGONAL = 2,
    UI_CURSOR_UP_DOWN = 3,
    UI_CURSOR_LEFT_RIGHT = 4,
    UI_CURSOR_FOUR_WAY = 5,
};

// What the framework asks of the interface manager that owns the windows.
// The manager registers itself while it exists (SetInterfaceHost); without
// one the framework's windows and events work on their own.
class InterfaceHost {
public:
    virtual ~InterfaceHost() = default;

    virtual void SetCursor(int iCursor) = 0;
    // Moves the layer that carries the window to the front of the z-order.
    virtual void RaiseWindow(UIWindowBase* pkWindow) = 0;
    // The window layer under a screen point, or none.
    virtual WindowLayer* FindWindowAt(int iX, int iY) = 0;
    virtual int GetScreenWidth() const = 0;
    virtual int GetScreenHeight() const = 0;
    virtual void ShowWindow(int iWindowIndex, bool bShow) = 0;
    virtual void ToggleWindow(int iWindowIndex) = 0;
    // The character sheet's page.
    virtual void SetSelectMode(int iMode) = 0;
    // The layer the transparency chooser works on, or none.
    virtual WindowLayer* GetAlphaTargetLayer() = 0;
    virtual InterfaceDataStore* GetDataStore() = 0;
    // Where in a code-built window the pointer grabbed it for a move.
    virtual void SetGrabOffset(int iX, int iY) = 0;
    // The last frame's length in milliseconds.
    virtual float GetFrameDeltaMs() const = 0;
    // Makes the id the hovered tooltip of the control and shows the tooltip.
    virtual void SetTooltipActive(UIControl* pkControl, int iTooltipId) = 0;
    // Screen regions that show a tooltip while the pointer rests on them,
    // registered by controls with rows (the tree's items).
    virtual void AddTooltipRegion(int, const UIRect&, UIWindowBase*) {}
    virtual void DisableTooltipRegion(int) {}
    // The quick-slot table and drag and drop of the dockable icons, or none.
    virtual DockHost* GetDockHost() { return nullptr; }
    // A numbered interface image of the skin set (none when it is missing).
    virtual ObjectRef<UIImageElement> LoadInterfaceImage(int iImage);
    // An integer skin setting of a section of the skin set (0 when absent).
    virtual int GetSkinSetting(const char*, const char*) { return 0; }
};

InterfaceHost* GetInterfaceHost();
void SetInterfaceHost(InterfaceHost* pkHost);
