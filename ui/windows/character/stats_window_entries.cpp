/*
 * Answers questions about the stats window's lists for callers that hold no pointer to it, finding
 * the window anew through the interface manager on each call.
 */
#include "ui/windows/character/stats_window_entries.h"

#include <cstdint>

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/character/stats_window.h"

namespace {

// The interface's character stats window, or none before it is built.
const StatsWindow* TheStatsWindow()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? dynamic_cast<const StatsWindow*>(pkManager->GetWindowByIndex(kWindowStats)) : nullptr;
}

}  // namespace

bool StatsWindowEntry(int group, int row, int& listKind, int& index)
{
    const StatsWindow* pkWindow = TheStatsWindow();
    std::int32_t iKind = 0;
    std::int32_t iIndex = 0;
    std::int32_t iThird = 0;
    if (!pkWindow || !pkWindow->GetEntry(group, row, iKind, iIndex, iThird))
        return false;
    listKind = iKind;
    // Index 3 with third value 7 gives 307. The sum is made in 64 bits because a large index times
    // 100 could overflow an int.
    index = static_cast<int>(static_cast<std::int64_t>(iIndex) * 100 + iThird);
    return true;
}

int StatsWindowEntryNumberAt(int position)
{
    const StatsWindow* pkWindow = TheStatsWindow();
    // Without the window the position comes back unchanged, while a window without such an entry
    // gives 0.
    return pkWindow ? pkWindow->EntryNumberAt(position) : position;
}
