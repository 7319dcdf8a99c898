#include "ui/manager/calls/ifm_drag.h"

#include <iterator>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/mouse/mouse_codes.h"

namespace {

constexpr int kMacroDragKind = 52;
constexpr int kMacroIcon = 3;

struct KindPair {
    int drag;
    int slot;
};

constexpr KindPair kSlotKinds[] = {
    {2, 1},   {8, 2},   {9, 5},   {10, 3},  {11, 10}, {13, 8},  {14, 9},  {15, 11}, {16, 6},  {17, 7},
    {22, 4},  {34, 12}, {35, 13}, {36, 14}, {37, 15}, {43, 20}, {44, 21}, {45, 22}, {50, 23}, {52, 24},
    {55, 25}, {57, 27}, {60, 29}, {63, 30}, {82, 33}, {83, 31}, {84, 32}, {85, 34}, {86, 35}, {87, 36},
    {90, 39}, {91, 38}, {92, 40}, {93, 41}, {94, 37}, {102, 42}, {149, 19}, {150, 19}};

// Drag kinds whose slot kind a quick-bar slot does not map.
constexpr int kUnmappedOnQuickbars[] = {11, 15, 43, 90, 91, 92, 93, 94, 149, 150};

}  // namespace

int IFM_DragKindToSlotKind(int dragKind)
{
    for (const KindPair& kPair : kSlotKinds)
        if (kPair.drag == dragKind)
            return kPair.slot;
    return dragKind;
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
    if (!pkManager)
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

int IFM_DispatchMouse(int x, int y, int code)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return 0;
    switch (code) {
    case kMouseMove: pkManager->OnMouseMove(x, y, code); return 0;
    case kMouseRightDown:
    case kMouseLeftDown: return pkManager->OnMouseButtonDown(x, y, code) ? 1 : 0;
    case kMouseMiddleDown:
    case kMouseExtra1Down:
    case kMouseExtra2Down: pkManager->OnMouseButtonDown(x, y, code); return 0;
    case kMouseRightUp:
    case kMouseLeftUp:
    case kMouseMiddleUp:
    case kMouseExtra1Up:
    case kMouseExtra2Up: pkManager->OnMouseButtonUp(x, y, code); return 0;
    default: return 0;
    }
}

int IFM_IsCursorNotDefault()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager && pkManager->GetCurrentCursor() != pkManager->GetCursorHandle(kCursorArrow) ? 1 : 0;
}
