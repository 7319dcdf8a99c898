#pragma once

#include <vector>

class MapWindow;

// The interface manager's flat calls for the map window's object markers.

// The interface's map window, none without one.
MapWindow* MapWindowOfInterface();

// Shows a marker for the object at a zone-local point of the zone.
void IFM_AddMapMarker(int zone, int x, int y, int object);
// Removes the object's marker.
void IFM_RemoveMapMarker(int object);
// A group member's or relic carrier's marker by key at a point of a region.
void AddMapMarkerInRegion(int key, int region, int x, int y);
// The quest steps' markers (the second marker layer) in place of the
// earlier ones.
struct QuestMapMarker;
void ReplaceQuestMapMarkers(const std::vector<QuestMapMarker>& markers);
