#pragma once

#include <string>

#include "ui/framework/core/ui_geometry.h"

class DockableIcon;
class UIWindowBase;

// One quick-slot entry, or what is being dragged: kind and value of the
// spell, item, style or command, its cooldown timer, icon and label.
struct DockEntry {
    int index = -1;
    int kind = -1;
    int value = -1;
    int timer = 0;
    int iconId = -1;
    int colorIndex = 0;
    std::string label;
};

// What dockable icons need of the game's shared slot table and of the
// interface's drag and drop; the interface manager offers it through its
// host (InterfaceHost::GetDockHost).
class DockHost {
public:
    virtual ~DockHost() = default;

    // The current drag; its index is -1 while nothing is dragged.
    virtual DockEntry GetDrag() = 0;
    // Starts dragging an entry from a screen point; the drag icon shows its
    // label and blinks while its timer runs.
    virtual void BeginDrag(UIPoint kScreenPoint, const DockEntry& kEntry) = 0;
    virtual void CancelDrag() = 0;
    // Takes (or shares) the entry for (value, kind) and shows it on the icon
    // through DockableIcon::SetEntry.
    virtual void Add(int iWindowIndex, DockableIcon& kIcon, int iValue, int iKind) = 0;
    virtual void Remove(int iEntry, int iWindowIndex, int iControlId) = 0;
    // False (and an empty entry) for an entry not in use.
    virtual bool GetEntry(int iEntry, DockEntry& kEntry) = 0;
    virtual void SetTimer(int iEntry, int iMilliseconds) = 0;
    // -1 for an entry not in use.
    virtual int GetTimer(int iEntry) = 0;
    virtual void Activate(int iEntry, int iClickEvent, int iWindowIndex, int iControlId) = 0;
    // A drop on a window's special slot goes to the window instead.
    virtual void DropOnWindow(UIWindowBase* pkWindow, int iDragIndex, int iDragKind, int iSlotValue) = 0;
};
