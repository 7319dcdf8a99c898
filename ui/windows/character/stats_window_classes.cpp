/*
 * Builds the stats panel and its sub-windows by window index, and forwards calls made on base
 * class references or pointers to the stats classes. The forwarding functions test the real type
 * with dynamic_cast, so another kind of panel is left alone and gives false or 0 where a result is
 * due.
 */
#include "ui/windows/character/stats_window_classes.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_sub_windows.h"
#include "ui/windows/character/stats_window.h"

namespace {

// The pixel font of the inventory page's names and numbers.
constexpr int kStatsFont = 0;

// How far below the stats window's top the list windows sit.
int ListOffset() {
    InterfaceManager* pkManager = InterfaceManager::Current();
    // Asked anew for each list window that is built. Without a manager the offset is 0.
    return pkManager != nullptr ? pkManager->GetSkinSetting("stats", "ScrollOffset") : 0;
}

}  // namespace

// The spells, combat and special ability windows take the list offset; the other two do not.
// kWindowStats gives null here, since BuildStatsPanel makes that one.
std::unique_ptr<UIWindow> BuildStatsSubWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore) {
    switch (iWindowIndex) {
    case kWindowStatsIndex: return std::make_unique<StatsIndexWindow>(kDef, kStore);
    case kWindowStatsSpells: return std::make_unique<StatsSpellsWindow>(kDef, kStore, ListOffset());
    case kWindowStatsCombat: return std::make_unique<StatsCombatWindow>(kDef, kStore, ListOffset());
    case kWindowStatsSpecAbil: return std::make_unique<StatsSpecAbilWindow>(kDef, kStore, ListOffset());
    case kWindowSummary: return std::make_unique<SummaryWindow>(kDef, kStore);
    default: return nullptr;
    }
}

std::unique_ptr<GridPanel> BuildStatsPanel(int iWindowIndex, const CodeBuiltParts& kParts) {
    if (iWindowIndex != kWindowStats) return nullptr;
    // The current manager becomes the panel's host. It may be null, in which case
    // RegisterTooltipRegions returns without doing anything.
    return std::make_unique<StatsWindow>(kParts.skin, InterfaceManager::Current(), kParts.Font(kStatsFont), kParts.icons);
}

bool ShowStatsDollFigure(GridPanel& kStats, int iFigure, int iSize, int iAnimation) {
    auto* pkStats = dynamic_cast<StatsWindow*>(&kStats);
    return pkStats != nullptr && pkStats->SetDollFigure(iFigure, iSize, iAnimation);
}

int InventoryStackCount(GridPanel& kStats, int iSlot) {
    const auto* pkStats = dynamic_cast<StatsWindow*>(&kStats);
    const std::uint8_t* pucRecord = pkStats != nullptr ? pkStats->SlotRecord(iSlot) : nullptr;
    // An empty slot can have a record without a name, so the name is tested before the count is
    // read.
    return pucRecord != nullptr && HasName(pucRecord) ? RecordWord(pucRecord, kItemCount) : 0;
}

void SetStatsListGroups(GridPanel& kStats, const std::uint8_t* pucLines) {
    if (auto* pkStats = dynamic_cast<StatsWindow*>(&kStats)) pkStats->SetListGroups(pucLines);
}

void SetStatsSecondList(GridPanel& kStats, const std::uint8_t* pucLines) {
    if (auto* pkStats = dynamic_cast<StatsWindow*>(&kStats)) pkStats->SetSecondList(pucLines);
}

// Either pointer may be null, since dynamic_cast of null gives null. Each half then works without
// the other.
void ShowStatsPage(GridPanel* pkStats, UIWindowBase* pkIndex, int iPage) {
    if (auto* pkSheet = dynamic_cast<StatsWindow*>(pkStats)) pkSheet->SetPage(iPage);
    if (auto* pkPages = dynamic_cast<StatsIndexWindow*>(pkIndex)) pkPages->SelectPage(iPage);
}
