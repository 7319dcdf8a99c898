#include "game/environment/sky/sky_calls.h"

void SkyHideCelestials(int) {
    // provisional: the full version hides or shows the sun and moon nodes of the sky
}
