#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_house_context.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_message_hooks.h"

struct HouseExteriorChoice;
struct HouseInteriorChoice;

// The house windows' actions (their state records' actions, delivered by
// the selection handling) turned into client messages and local changes.

// What the commands read of the house windows besides the interface's flat
// calls; the interface manager hands it over when it builds them. Missing
// sources are skipped.
struct HouseWindowLinks {
    // The ten values of the exterior or interior choice window; false when
    // the window has none.
    bool (*exteriorValues)(std::uint16_t (&values)[kHouseAppearanceWords]) = nullptr;
    bool (*interiorValues)(std::uint16_t (&values)[kHouseAppearanceWords]) = nullptr;
    // The choice windows' current choices, for the previews.
    bool (*exteriorChoice)(HouseExteriorChoice& out) = nullptr;
    bool (*interiorChoice)(HouseInteriorChoice& out) = nullptr;
    // The friend permissions list's chosen entry and level (-1 none).
    void (*friendChoice)(int& entry, int& level) = nullptr;
    // Shows or hides a window kind; whether a window kind is shown.
    void (*showWindow)(int kind, bool show) = nullptr;
    bool (*isWindowShown)(int kind) = nullptr;
    // Resets the house list window.
    void (*resetHouseList)() = nullptr;
    // The interface's drag under way as the garden window follows it, and
    // the end of that drag once a placement was accepted.
    void (*gardenDrag)(GardenPlacementWindow::Drag& out) = nullptr;
    void (*endDrag)() = nullptr;
    // The house the interface manager keeps for its house windows.
    int (*windowHouse)() = IFM_GetCurrentHouse;
    // The rotation target: group, index and mode flag.
    int (*rotationTarget)(int& group, int& index, int& mode) = IFM_GetRotateObject;
    // The interior lock the interface manager keeps.
    bool (*interiorLocked)() = IFM_IsHouseLocked;
    void (*setInteriorLocked)(bool locked) = IFM_SetHouseLocked;
};

void SetHouseWindowLinks(const HouseWindowLinks& links);
HouseWindowLinks& CurrentHouseWindowLinks();

// The interior lock of the current house.
bool IsHouseInteriorLocked();

void HandleHouseCommand(int command);
