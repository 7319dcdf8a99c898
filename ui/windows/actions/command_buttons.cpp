/*
 * Links the buttons that can go onto a quick bar with their quick-bar entries, in both directions.
 * A shift-click looks up the button's event in a table and fills a QuickbarButtonDrag, which
 * StartQuickbarButtonDrag hands to the interface manager. The source window and quick-bar index in
 * that drag are the pair ReplayCommandEntry needs to find the row again and post its event. The
 * tables are constant, so nothing is remembered between calls.
 */
#include "ui/windows/actions/command_buttons.h"


#include "ui/framework/core/ui_events.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/interface_manager.h"
#include "util/string_table.h"

namespace {

struct CommandButton {
    int event;
    int quickbarIndex;
    const char* label;
    uint16_t textId;
};

// The index can't be computed from the event: the difference is 900 up to event 114, but event 120
// has index 1015 and event 115 has 1016. Both columns are search keys, and the first match wins,
// so values must stay unique within a column.
constexpr CommandButton kCommandButtons[] = {
    {100, 1000, "Atk", 1073},    {101, 1001, "Keep", 1074},   {102, 1002, "Sprint", 1075}, {103, 1003, "Sit", 1076},
    {104, 1004, "Task", 1077},   {105, 1005, "Follw", 1078},  {106, 1006, "Stick", 1079},  {107, 1007, "Afk", 1080},
    {108, 1008, "Face", 1081},   {109, 1009, "Anon", 1082},   {110, 1010, "Pray", 1083},   {111, 1011, "Help", 1084},
    {112, 1012, "Rls", 1085},    {113, 1013, "Relic", 1086},  {114, 1014, "Bonus", 1087},  {120, 1015, "Quit", 1088},
    {115, 1016, "Kbd", 1089},    {116, 1017, "Quest", 1090},  {117, 1018, "Friend", 1091}, {118, 1019, "Bind", 1092},
    {119, 1020, "Cmpss", 1093},  {213, 1021, "Clock", 2085},  {222, 1022, "Map", 2086},
};

// The order differs here too: event 131 pairs with index 1051 and event 132 with 1050.
constexpr CommandButton kSelfCraftButtons[] = {
    {130, 1048, "Repair", 0},
    {131, 1051, "Craft", 0},
    {132, 1050, "Salv", 0},
};

constexpr int kAttackEvent = 100;
constexpr int kAttackIcon = 1788;
constexpr int kLabelledIcon = 3;
constexpr int kPointerCursor = 1;

template <size_t N>
const CommandButton* ByEvent(const CommandButton (&akTable)[N], int iEvent)
{
    for (const CommandButton& b : akTable)
        if (b.event == iEvent)
            return &b;
    return nullptr;
}

template <size_t N>
const CommandButton* ByIndex(const CommandButton (&akTable)[N], int iIndex)
{
    for (const CommandButton& b : akTable)
        if (b.quickbarIndex == iIndex)
            return &b;
    return nullptr;
}

}  // namespace

std::string GetCommandLabel(int iQuickbarIndex)
{
    const CommandButton* pkButton = ByIndex(kCommandButtons, iQuickbarIndex);
    return pkButton ? GetGameText(pkButton->label, pkButton->textId) : "";
}

bool CommandButtonDrag(int iEvent, QuickbarButtonDrag& kDrag)
{
    const CommandButton* pkButton = ByEvent(kCommandButtons, iEvent);
    // On false kDrag keeps its old contents, so the caller must not start a drag with it.
    if (!pkButton)
        return false;
    kDrag.sourceWindow = kCommandDragSource;
    kDrag.quickbarIndex = pkButton->quickbarIndex;
    // Event 100 has its own icon and an empty label; the other commands share one icon and are
    // told apart by the label.
    kDrag.icon = iEvent == kAttackEvent ? kAttackIcon : kLabelledIcon;
    kDrag.label = iEvent == kAttackEvent ? "" : GetGameText(pkButton->label, pkButton->textId);
    return true;
}

bool SelfCraftButtonDrag(int iEvent, QuickbarButtonDrag& kDrag)
{
    const CommandButton* pkButton = ByEvent(kSelfCraftButtons, iEvent);
    if (!pkButton)
        return false;
    kDrag.sourceWindow = kSelfCraftDragSource;
    kDrag.quickbarIndex = pkButton->quickbarIndex;
    kDrag.icon = kLabelledIcon;
    // The label is taken straight from the table, so the text id 0 of these rows is not looked up.
    kDrag.label = pkButton->label;
    return true;
}

bool IsSelfCraftEvent(int iEvent) { return ByEvent(kSelfCraftButtons, iEvent) != nullptr; }

bool ReplayCommandEntry(int iSourceWindow, int iQuickbarIndex)
{
    const CommandButton* pkButton = nullptr;
    int iWindow = 0;
    // The source picks both the table and the receiving window: source 63 with index 1015 posts
    // event 120 to window 0, source 60 with index 1051 posts event 131 to window 8. Another source
    // leaves the pointer null and ends in false.
    if (iSourceWindow == kCommandDragSource) {
        pkButton = ByIndex(kCommandButtons, iQuickbarIndex);
        iWindow = kCommandEventWindow;
    } else if (iSourceWindow == kSelfCraftDragSource) {
        pkButton = ByIndex(kSelfCraftButtons, iQuickbarIndex);
        iWindow = kSelfCraftEventWindow;
    }
    if (!pkButton)
        return false;
    PostUIEvent(iWindow, 0, pkButton->event, 0, 0);
    return true;
}

void StartQuickbarButtonDrag(const QuickbarButtonDrag& kDrag)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    pkManager->SetCursor(kPointerCursor);
    pkManager->BeginDrag(kDrag.icon, kDrag.sourceWindow, kDrag.quickbarIndex, 0, 0, 0);
    if (DragIcon* pkIcon = pkManager->GetDragIcon(); pkIcon && !kDrag.label.empty())
        pkIcon->SetLabel(kDrag.label.c_str(), 0);
}
