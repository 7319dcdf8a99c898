#include "ui/manager/calls/ifm_map_markers.h"

#include "game/world/maps/zone_database.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/windows/map_window.h"

MapWindow* MapWindowOfInterface() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr ? dynamic_cast<MapWindow*>(manager->FindWindowById(kWindowMap)) : nullptr;
}

void IFM_AddMapMarker(int zone, int x, int y, int object) {
    MapWindow* map = MapWindowOfInterface();
    if (map == nullptr) return;
    const MapZoneEntry* entry = map->GetZones().GetZoneEntry(zone);
    if (entry == nullptr) return;
    map->PlaceObjectMarker(object, zone, entry->worldX + x, entry->worldY + y, 0);
}

void IFM_RemoveMapMarker(int object) {
    if (MapWindow* map = MapWindowOfInterface()) map->RemoveObjectMarker(object);
}

void AddMapMarkerInRegion(int key, int region, int x, int y) {
    MapWindow* map = MapWindowOfInterface();
    if (map == nullptr) return;
    const int zone = map->GetZones().FindAreaAt(region, static_cast<float>(x), static_cast<float>(y));
    if (zone >= 0) map->PlaceObjectMarker(key, zone, x, y, 0);
}
