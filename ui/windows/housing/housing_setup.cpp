#include "ui/windows/housing/housing_setup.h"

#include "engine/core/scene/ni_node.h"
#include "game/world/housing_hooks.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"

void InstallHousingHooks() {
    HousingHooks hooks;
    hooks.load = [] { return LoadHousingTables(false); };
    hooks.update = [](float seconds) {
        if (IsHousingDataLoaded()) UpdateHouses(seconds);
    };
    hooks.unload = [] {
        RemoveAllHouses();
        UnloadHousingData();
    };
    hooks.houseNode = [](int slot) -> NiAVObject* { return GetHouseNode(slot); };
    SetHousingHooks(hooks);
    HouseWindowLinks& links = CurrentHouseWindowLinks();
    links.showWindow = [](int kind, bool show) { IFM_ShowWindow(kind, show ? 1 : 0); };
    links.isWindowShown = IFM_IsWindowShown;
}
