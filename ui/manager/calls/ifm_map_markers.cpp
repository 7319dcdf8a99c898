#include "ui/manager/calls/ifm_map_markers.h"

void IFM_AddMapMarker(int, int, int, int) {
    // provisional: the full version adds or moves the object's marker in the map window
}

void IFM_RemoveMapMarker(int) {
    // provisional: the full version removes the object's marker from the map window
}
