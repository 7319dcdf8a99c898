/*
 * Turns an on/off number into the manager's combat mode: nonzero gives 2, zero 0.
 */
#include "ui/manager/calls/ifm_combat.h"

#include "ui/manager/calls/call_watch.h"
#include "ui/manager/core/interface_manager.h"

void IFM_SetCombatMode(int on) {
    WatchCall("IFM_SetCombatMode", on);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetCombatMode(on != 0 ? 2 : 0);
}
