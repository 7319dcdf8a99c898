#include "ui/manager/calls/ifm_combat.h"

namespace {

int gCombatMode = -1;

}  // namespace

void IFM_SetCombatMode(int on) {
    // provisional: the full version switches the combat windows and the weapon bar
    gCombatMode = on;
}

int RecordedInterfaceCombatMode() { return gCombatMode; }
