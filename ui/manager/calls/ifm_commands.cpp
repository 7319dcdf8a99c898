#include "ui/manager/calls/ifm_commands.h"

#include <cstdio>
#include <string>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_index.h"
#include "util/string_table.h"

namespace {

constexpr std::size_t kMacroTextLength = 255;
constexpr int kNoSelection = -1;
ChatScrollCalls gScroll;

// The code-built windows whose selections are reported, in their order,
// with the slot kind each gives.
constexpr struct {
    int window;
    int slotKind;
} kSelectionWindows[] = {{kWindowHousingIntOptions, 33},       {kWindowHousingExtOptions, 31},
                         {kWindowHousingGarden, 32},           {kWindowHousingLevelPermissions, 34},
                         {kWindowHousingPermissionsList, 35},  {kWindowHousingIntRotation, 36},
                         {kWindowMoneySelector, 39},           {kWindowPlayerMerchant, 38},
                         {kWindowMarketSearch, 40},            {kWindowMarketResults, 41},
                         {kWindowHelpTopics, 37}};

GridPanel* CodeBuiltPanel(InterfaceManager& kManager, int iWindow) {
    UILayer* pkLayer = kManager.GetLayer(iWindow);
    return pkLayer != nullptr && !pkLayer->GetChildren().empty() ? pkLayer->GetChildren().front().get() : nullptr;
}

int Report(const SelectionRecord& kRecord, int iSlotKind, int iFromQuickbar, int* slotKind, int* fromQuickbar,
           int* dropped) {
    if (slotKind != nullptr) *slotKind = iSlotKind;
    if (fromQuickbar != nullptr) *fromQuickbar = iFromQuickbar;
    if (dropped != nullptr) *dropped = kRecord.value;
    return kRecord.index;
}

}  // namespace

void SetChatScrollCalls(const ChatScrollCalls& kCalls) { gScroll = kCalls; }

#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/core/window_factory.h"

InterfaceCommandCalls& RecordedInterfaceCommandCalls() {
    static InterfaceCommandCalls calls;
    return calls;
}

ScreenSelectionRecord& ScreenSelection() {
    // provisional: the full version is the selection the interface manager's windows report
    static ScreenSelectionRecord selection;
    return selection;
}

void IFM_SetMacro(const char* name, const char* text) {
    InterfaceCommandCalls& calls = RecordedInterfaceCommandCalls();
    ++calls.macros;
    std::snprintf(calls.lastMacroName, sizeof calls.lastMacroName, "%s", name != nullptr ? name : "");
    std::snprintf(calls.lastMacroText, sizeof calls.lastMacroText, "%s", text != nullptr ? text : "");
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || text == nullptr) return;
    for (int i = 0; i < InterfaceManager::kMacros; ++i) {
        std::string& stored = manager->macroTexts[static_cast<std::size_t>(i)];
        if (!stored.empty()) continue;
        stored = std::string(text).substr(0, kMacroTextLength);
        manager->macroNames[static_cast<std::size_t>(i)] = name != nullptr ? name : "";
        return;
    }
}

void IFM_ToggleClock() {
    ++RecordedInterfaceCommandCalls().clockToggles;
    if (InterfaceManager* manager = InterfaceManager::Current())
        manager->ShowWindow(kWindowClock, !manager->IsWindowShown(kWindowClock));
}

void IFM_SetCraftRealm(int realm) {
    if (const auto craftRealm = GetWindowFactory().craftRealm) craftRealm(realm);
}

void IFM_ResetHouseHelp() { IFM_ForgetShownHousingHelp(); }

void IFM_SetQuickbarEnabled(int quickbar, int on) {
    if (quickbar < 0 || quickbar >= kQuickbars) return;
    RecordedInterfaceCommandCalls().quickbarEnabled[quickbar] = on;
    InterfaceManager* manager = InterfaceManager::Current();
    ManagedQuickbar* bar = manager != nullptr ? manager->GetQuickbar(quickbar) : nullptr;
    if (bar == nullptr) return;
    bar->SetEnabled(on);
    manager->ShowWindow(kQuickbarIndices[quickbar], on != 0);
}

void IFM_CallWindowSlot(int quickbar, int bank) {
    RecordedInterfaceCommandCalls().lastBankQuickbar = quickbar;
    RecordedInterfaceCommandCalls().lastBank = bank;
    InterfaceManager* manager = InterfaceManager::Current();
    if (ManagedQuickbar* bar = manager != nullptr && quickbar >= 0 && quickbar < kQuickbars
                                   ? manager->GetQuickbar(quickbar)
                                   : nullptr)
        bar->SetPage(bank);
}

int IFM_GetSelectionInfo(int* slotKind, int* fromQuickbar, int* dropped) {
    // provisional: the full version also reads the template windows' state records after the code-built ones
    if (slotKind != nullptr) *slotKind = 0;
    if (fromQuickbar != nullptr) *fromQuickbar = 0;
    if (dropped != nullptr) *dropped = 0;
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return kNoSelection;
    for (int i = 0; i < kQuickbars; ++i)
        if (const ManagedQuickbar* bar = manager->GetQuickbar(i); bar != nullptr && bar->selection.index != kNoSelection)
            return Report(bar->selection, bar->selection.kind, 1, slotKind, fromQuickbar, dropped);
    for (const auto& entry : kSelectionWindows)
        if (const GridPanel* panel = CodeBuiltPanel(*manager, entry.window);
            panel != nullptr && panel->selection.index != kNoSelection)
            return Report(panel->selection, entry.slotKind, 0, slotKind, fromQuickbar, dropped);
    return kNoSelection;
}

void ToggleChatScrolling() {
    ++RecordedInterfaceCommandCalls().scrollToggles;
    InterfaceManager* manager = InterfaceManager::Current();
    UIWindowBase* chat = manager != nullptr ? manager->GetTemplateWindow(kWindowChat) : nullptr;
    if (chat == nullptr || gScroll.toggleScrollLock == nullptr) return;
    manager->AddSystemLine(gScroll.toggleScrollLock(*chat) ? GetGameText("Chat Scrolling is now off.", 1543)
                                                          : GetGameText("Chat Scrolling is now on.", 1544),
                           0);
}
