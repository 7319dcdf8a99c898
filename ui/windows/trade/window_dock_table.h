#pragma once

#include "ui/framework/widgets/icons/dock_host.h"
#include "ui/windows/trade/dockable_icons.h"

// The dock table the interface's dockable icon controls share: the table of
// docked objects (kind and source, shared by every slot that shows them)
// with each entry's cooldown timer, and the interface manager's drag for
// docking, swapping and picking entries up.
class WindowDockTable : public DockHost {
public:
    // The drag's blink while its cooldown runs.
    static constexpr int kDragPulse = 1;

    DockEntry GetDrag() override;
    void BeginDrag(UIPoint kScreenPoint, const DockEntry& kEntry) override;
    void CancelDrag() override;
    void Add(int iWindowIndex, DockableIcon& kIcon, int iValue, int iKind) override;
    void Remove(int iEntry, int iWindowIndex, int iControlId) override;
    bool GetEntry(int iEntry, DockEntry& kEntry) override;
    void SetTimer(int iEntry, int iMilliseconds) override;
    int GetTimer(int iEntry) override;
    void Activate(int iEntry, int iClickEvent, int iWindowIndex, int iControlId) override;
    void DropOnWindow(UIWindowBase* pkWindow, int iDragIndex, int iDragKind, int iSlotValue) override;

    const DockableIconTable& GetTable() const { return m_kTable; }

private:
    DockableIconTable m_kTable;
};
