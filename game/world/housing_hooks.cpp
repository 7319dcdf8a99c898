/*
 * Holds the one set of housing callbacks the world calls, which SetHousingHooks replaces as a
 * whole.
 */
#include "game/world/housing_hooks.h"

namespace {

HousingHooks gHooks;

}  // namespace

void SetHousingHooks(const HousingHooks& hooks) { gHooks = hooks; }

const HousingHooks& Housing() { return gHooks; }
