/*
 * Joins the dockable icon controls to two things: the table of docked objects, which this class
 * owns, and the interface manager's single drag icon. Docking adds an entry to the table and
 * copies its picture and text back to the control, which from then on refers to it by entry
 * number. Picking up and dropping translate between DockEntry and the manager's drag. The manager
 * is looked up on each drag call, and without it these calls do nothing or return an empty entry.
 */
#include "ui/windows/trade/window_dock_table.h"

#include "ui/framework/core/blink_timer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/windows/trade/trade_window_action.h"

DockEntry WindowDockTable::GetDrag()
{
    const InterfaceManager* pkManager = InterfaceManager::Current();
    const DragIcon* pkDrag = pkManager ? pkManager->GetDragIcon() : nullptr;
    // A drag icon can be there while no drag is running, so both are tested; a default entry
    // stands for no drag.
    if (!pkDrag || !pkManager->IsDragging())
        return DockEntry{};
    // A dragged object is named by its drag index, as the quick bars keep it.
    DockEntry kDrag;
    kDrag.index = pkDrag->selection.index;
    kDrag.kind = pkDrag->selection.kind;
    kDrag.value = pkDrag->selection.index;
    kDrag.iconId = pkDrag->GetIconId();
    kDrag.label = pkDrag->GetLabel();
    kDrag.colorIndex = pkDrag->GetLabelColor();
    // The blink's remaining time counts as a cooldown only in pulse mode, so in another mode the
    // timer keeps its default.
    if (pkDrag->GetBlink().mode == BlinkTimer::MODE_PULSE)
        kDrag.timer = pkDrag->GetBlink().remaining;
    return kDrag;
}

void WindowDockTable::BeginDrag(UIPoint kScreenPoint, const DockEntry& kEntry)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    // The entry's value is sent in both number places and kEntry.index is not passed on, since
    // that is a position in this table and means nothing to the receiver of the drag.
    pkManager->BeginDrag(kEntry.iconId, kEntry.kind, kEntry.value, kEntry.value, kScreenPoint.x, kScreenPoint.y);
    if (DragIcon* pkDrag = pkManager->GetDragIcon()) {
        pkDrag->SetLabel(kEntry.label.c_str(), static_cast<uint16_t>(kEntry.colorIndex));
        // Blinks while the entry's cooldown runs; no cooldown stops a blink
        // left from an earlier drag.
        pkDrag->SetFlash(kDragPulse, kEntry.timer > 0 ? kEntry.timer : 0);
    }
}

void WindowDockTable::CancelDrag()
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->CancelDrag(kSelectionDrag);
}

void WindowDockTable::Add(int iWindowIndex, DockableIcon& kIcon, int iValue, int iKind)
{
    // The table takes kind before value, the reverse of this method's own parameters. Both are
    // ints, so a mix-up would compile.
    const int iEntry = m_kTable.AddDockableIcon(kIcon.GetControlId(), iWindowIndex, iKind, iValue);
    const DockableIconTable::Entry* pkEntry = m_kTable.GetDockableIcon(iEntry);
    if (pkEntry)
        kIcon.SetEntry(pkEntry->icon, iEntry, pkEntry->text, pkEntry->textKind);
    else
        kIcon.Clear();
}

void WindowDockTable::Remove(int iEntry, int iWindowIndex, int iControlId)
{
    m_kTable.RemoveDockableIconUser(DockableIconTable::User{iControlId, iWindowIndex, iEntry});
}

bool WindowDockTable::GetEntry(int iEntry, DockEntry& kEntry)
{
    // Reset before the lookup, so a failed call leaves a default entry and no remains of an
    // earlier one.
    kEntry = DockEntry{};
    const DockableIconTable::Entry* pkEntry = m_kTable.GetDockableIcon(iEntry);
    if (!pkEntry)
        return false;
    kEntry.index = iEntry;
    kEntry.kind = pkEntry->kind;
    // The names shift here: the table's source becomes the entry's value, and the table's value
    // becomes its timer.
    kEntry.value = pkEntry->source;
    kEntry.timer = pkEntry->value;
    kEntry.iconId = pkEntry->icon;
    kEntry.colorIndex = pkEntry->textKind;
    kEntry.label = pkEntry->text;
    return true;
}

void WindowDockTable::SetTimer(int iEntry, int iMilliseconds) { m_kTable.SetDockableIconValue(iEntry, iMilliseconds); }

int WindowDockTable::GetTimer(int iEntry) { return m_kTable.GetDockableIconValue(iEntry); }

void WindowDockTable::Activate(int iEntry, int iClickEvent, int iWindowIndex, int iControlId)
{
    m_kTable.FireDockableIcon(iEntry, iClickEvent, iWindowIndex, iControlId);
}

void WindowDockTable::DropOnWindow(UIWindowBase*, int iDragIndex, int iDragKind, int iSlotValue)
{
    // A window's special slot stands for the item slot of its value.
    MoveDraggedObjectToSlot(iSlotValue, IFM_DragKindToSlotKind(iDragKind), iDragIndex);
}
