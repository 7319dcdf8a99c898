#pragma once

// The interface manager's flat calls for the map window's object markers.

// Shows a marker for the object at a zone-local point of the zone.
void IFM_AddMapMarker(int zone, int x, int y, int object);
// Removes the object's marker.
void IFM_RemoveMapMarker(int object);
