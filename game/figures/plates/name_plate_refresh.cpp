#include "game/figures/plates/name_plate_refresh.h"

void RefreshNamePlate(int) {
    // provisional: the full version rebuilds the plate's labels and colours for the object's name-plate state
}
