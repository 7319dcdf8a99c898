/*
 * Holds one set of message callbacks, replaced as a whole by assignment.
 */
#include "ui/windows/housing/house_message_hooks.h"

namespace {

HouseMessageHooks gHooks;

}  // namespace

void SetHouseMessageHooks(const HouseMessageHooks& hooks) { gHooks = hooks; }

const HouseMessageHooks& HouseMessages() { return gHooks; }
