#include "ui/manager/calls/ifm_combat.h"

#include "ui/manager/core/interface_manager.h"

namespace {

int gCombatMode = -1;

}  // namespace

void IFM_SetCombatMode(int on) {
    gCombatMode = on;
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetCombatMode(on != 0 ? 2 : 0);
}

int RecordedInterfaceCombatMode() { return gCombatMode; }
