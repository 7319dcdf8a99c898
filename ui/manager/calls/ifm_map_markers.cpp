/*
 * Places and removes markers on the interface's map window, which is looked up anew on each call,
 * so nothing happens while it is absent. Object and quest markers arrive as zone-local points,
 * region markers as points whose zone must first be found.
 */
#include "ui/manager/calls/ifm_map_markers.h"

#include "game/world/maps/zone_database.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/windows/map_window.h"

MapWindow* MapWindowOfInterface() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr ? dynamic_cast<MapWindow*>(manager->FindWindowById(kWindowMap)) : nullptr;
}

namespace {

// The quest markers' keys: the second marker layer.
constexpr int kQuestMarkerKeys = kQuestMarkersPerPlace * kQuestMarkersPerPlace;

// Adds the zone's origin to the local point: an origin of 8192 and x of 100 give 8292. An unknown
// zone places nothing.
void PlaceZoneMarker(MapWindow& map, int key, int zone, int x, int y) {
    if (const MapZoneEntry* entry = map.GetZones().GetZoneEntry(zone))
        map.PlaceObjectMarker(key, zone, entry->worldX + x, entry->worldY + y, 0);
}

}  // namespace

void IFM_AddMapMarker(int zone, int x, int y, int object) {
    if (MapWindow* map = MapWindowOfInterface()) PlaceZoneMarker(*map, object, zone, x, y);
}

void ReplaceQuestMapMarkers(const std::vector<QuestMapMarker>& markers) {
    MapWindow* map = MapWindowOfInterface();
    if (map == nullptr) return;
    // Clears the whole key range, since the earlier ids aren't kept; marker ids must stay below
    // kQuestMarkerKeys to be cleared next time.
    for (int id = 0; id < kQuestMarkerKeys; ++id) map->RemoveObjectMarker(MapWindow::kSecondKindBit | id);
    for (const QuestMapMarker& marker : markers)
        PlaceZoneMarker(*map, MapWindow::kSecondKindBit | marker.id, marker.zone, marker.x, marker.y);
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
