#include "ui/manager/calls/ifm_drag.h"

#include <iterator>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/layout/macro_line.h"

namespace {

constexpr int kMacroDragKind = 52;
constexpr int kMacroIcon = 3;

// A number is both a window index and the drag kind of the drags that
// start in that window. Each maps to a slot kind twice: as a drag kind and
// as the window whose selection the interface reports. The two agree except
// for the message dialog (index 38), whose buttons answer a confirmation
// (slot kind 16), while drag kind 38 is a player merchant's item.
struct KindRow {
    int number;
    int dragSlotKind;
    int windowSlotKind;
};

constexpr KindRow Both(int number, int slotKind) { return {number, slotKind, slotKind}; }

constexpr KindRow kSlotKinds[] = {
    Both(2, 1),   Both(8, 2),   Both(9, 5),   Both(10, 3),  Both(11, 10), Both(13, 8),   Both(14, 9),
    Both(15, 11), Both(16, 6),  Both(17, 7),  Both(22, 4),  Both(34, 12), Both(35, 13),  Both(36, 14),
    Both(37, 15), {38, 38, 16}, Both(43, 20), Both(44, 21), Both(45, 22), Both(50, 23),  Both(52, 24),
    Both(55, 25), Both(57, 27), Both(60, 29), Both(63, 30), Both(82, 33), Both(83, 31),  Both(84, 32),
    Both(85, 34), Both(86, 35), Both(87, 36), Both(90, 39), Both(91, 38), Both(92, 40),  Both(93, 41),
    Both(94, 37), Both(102, 42), Both(149, 19), Both(150, 19)};

const KindRow* FindKindRow(int number)
{
    for (const KindRow& kRow : kSlotKinds)
        if (kRow.number == number)
            return &kRow;
    return nullptr;
}

// Drag kinds whose slot kind a quick-bar slot does not map.
constexpr int kUnmappedOnQuickbars[] = {11, 15, 43, 90, 91, 92, 93, 94, 149, 150};

}  // namespace

int IFM_DragKindToSlotKind(int dragKind)
{
    const KindRow* pkRow = FindKindRow(dragKind);
    return pkRow ? pkRow->dragSlotKind : dragKind;
}

int IFM_WindowSlotKind(int windowIndex)
{
    const KindRow* pkRow = FindKindRow(windowIndex);
    return pkRow ? pkRow->windowSlotKind : windowIndex;
}

int IFM_QuickbarSlotKind(int dragKind)
{
    for (int iKind : kUnmappedOnQuickbars)
        if (iKind == dragKind)
            return dragKind;
    return IFM_DragKindToSlotKind(dragKind);
}

int IFM_IdentifyDropTarget(int x, int y, int* index, int* kind)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return 0;
    SelectionRecord kTarget;
    pkManager->IdentifyDropTarget(x, y, kTarget);
    if (index)
        *index = kTarget.index;
    if (kind)
        *kind = kTarget.kind;
    return 1;
}

int IFM_SetDragActive(int active)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager || !pkManager->GetDragIcon())
        return 0;
    pkManager->SetDragActive(active != 0);
    return 1;
}

int IFM_CreateMacro(const char* name, const char* command, int x, int y)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager || MacroRefusal(name, command) != nullptr)
        return -1;
    for (int iEntry = 0; iEntry < InterfaceManager::kMacros; ++iEntry) {
        std::string& kText = pkManager->macroTexts[static_cast<size_t>(iEntry)];
        if (!kText.empty())
            continue;
        kText = command ? command : "";
        pkManager->macroNames[static_cast<size_t>(iEntry)] = name ? name : "";
        pkManager->BeginDrag(kMacroIcon, kMacroDragKind, iEntry, 0, x, y);
        if (DragIcon* pkIcon = pkManager->GetDragIcon())
            pkIcon->SetLabel(name ? name : "", 0);
        return iEntry;
    }
    return -1;
}

const char* IFM_GetMacroText(int entry)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return nullptr;
    if (entry < 0 || entry >= InterfaceManager::kMacros)
        return "";
    return pkManager->macroTexts[static_cast<size_t>(entry)].c_str();
}

int IFM_IsCursorNotDefault()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager && pkManager->GetCurrentCursor() != pkManager->GetCursorHandle(kCursorArrow) ? 1 : 0;
}

namespace {

struct WindowSource {
    int window;
    int slotKind;
};

// The windows whose selection is a drag source, in the order they are asked.
constexpr WindowSource kDragSourceWindows[] = {
    {10, 3},  {9, 5},   {13, 8},  {34, 12}, {35, 13}, {38, 16}, {43, 20}, {44, 21}, {7, 26},  {83, 31},
    {84, 32}, {82, 33}, {85, 34}, {86, 35}, {87, 36}, {94, 37}, {91, 38}, {90, 39}, {92, 40}, {93, 41}};

// The slot kind of a quick bar's selection: the drag kinds' table with the
// bars' own rows; a kind the bars do not know gives 0.
int QuickbarSourceSlotKind(int iKind)
{
    switch (iKind) {
    case 7: return 26;
    case 38: return 16;
    case 40: return 17;
    case 41: return 18;
    case 42: return 19;
    case 11:
    case 15:
    case 102:
    case 149:
    case 150: return 0;
    default: break;
    }
    const int iSlotKind = IFM_DragKindToSlotKind(iKind);
    return iSlotKind != iKind ? iSlotKind : 0;
}

bool HoldsSelection(const SelectionRecord* pkRecord) { return pkRecord != nullptr && pkRecord->index != -1; }

}  // namespace

int IFM_GetCurrentDragSource(int* value, int* slotKind, int* fromQuickbar)
{
    for (int* pOut : {value, slotKind, fromQuickbar})
        if (pOut)
            *pOut = 0;
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return -1;
    const SelectionRecord* pkFound = nullptr;
    for (int iIndex : kQuickbarIndices) {
        const SelectionRecord* pkRecord = pkManager->GetSelectionRecord(iIndex);
        if (!HoldsSelection(pkRecord))
            continue;
        pkFound = pkRecord;
        if (slotKind)
            *slotKind = QuickbarSourceSlotKind(pkRecord->kind);
        if (fromQuickbar)
            *fromQuickbar = 1;
        break;
    }
    for (const WindowSource& kSource : kDragSourceWindows) {
        if (pkFound)
            break;
        const SelectionRecord* pkRecord = pkManager->GetSelectionRecord(kSource.window);
        if (!HoldsSelection(pkRecord))
            continue;
        pkFound = pkRecord;
        if (slotKind)
            *slotKind = kSource.slotKind;
    }
    if (!pkFound)
        return -1;
    if (value)
        *value = pkFound->value;
    return pkFound->index;
}
