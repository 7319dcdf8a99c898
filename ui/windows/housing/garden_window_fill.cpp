/*
 * Recodes a house record for the garden window. FillGardenWindow looks up the point states by the
 * record's slot, translates and hands them over, then passes the garden entries to
 * SetGardenWindowEntries, which can also be called alone and leaves out the point lookup.
 */
#include "ui/windows/housing/garden_window_fill.h"

#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

// Placed-house point states (2: the point exists) as window cell states.
int32_t WindowState(int32_t placedState)
{
    // The two codings swap 1 and 2: a placed 1 becomes kCovered (2), a placed 2 becomes kFreePoint
    // (1).
    switch (placedState) {
    case 1: return GardenPlacementWindow::kCovered;
    case 2: return GardenPlacementWindow::kFreePoint;
    default: return GardenPlacementWindow::kNoPoint;
    }
}

}  // namespace

void FillGardenWindow(GardenPlacementWindow& window, const HouseRecord& record)
{
    int32_t aiStates[GardenPlacementWindow::kPoints] = {};
    // With slot 0 the array stays zeroed, and 0 maps to kNoPoint.
    if (record.slot != 0)
        GetGardenPointStates(record.slot, aiStates);
    for (int32_t& iState : aiStates)
        iState = WindowState(iState);
    window.SetGardenPointStates(aiStates);

    SetGardenWindowEntries(window, record.garden);
}

void SetGardenWindowEntries(GardenPlacementWindow& window, const GardenEntry* entries)
{
    GardenPlacementWindow::Entry akEntries[GardenPlacementWindow::kEntries];
    for (int i = 0; i < GardenPlacementWindow::kEntries; ++i) {
        const GardenEntry& kGarden = entries[i];
        GardenPlacementWindow::Entry& e = akEntries[i];
        if (kGarden.item == 0) {
            e = {-1, 0, 0, 0, 0, 0, 0};
            continue;
        }
        e.point = kGarden.point;
        // The source holds length before width, the reverse of Entry's member order.
        e.length = kGarden.values[0];
        e.width = kGarden.values[1];
        e.offsetX = kGarden.values[2];
        e.offsetY = kGarden.values[3];
        e.orientation = kGarden.orientation;
        e.number = i;
    }
    window.SetGardenEntries(akEntries);
}
