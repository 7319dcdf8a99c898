/*
 * Switches between the three realm war maps so that one toggle leaves at most one open. It closes
 * all three, picks a realm from the player's zone or else from the player's own realm, and opens
 * that map unless it was the one just closed.
 */
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_kinds.h"

namespace {

constexpr int kWarMapKinds[] = {kRealmOneWarMapKind, kRealmTwoWarMapKind, kRealmThreeWarMapKind};

// The frontier zones of each realm's war map.
int RealmOfZone(int zone) {
    if (zone >= 167 && zone <= 170) return 2;
    if (zone >= 171 && zone <= 174) return 3;
    if (zone >= 175 && zone <= 178) return 1;
    return 0;
}

// Under rule types 1 and 3 a toggle leaves the windows untouched.
bool WarMapsOff() {
    const int rule = WindowActions().serverRuleType();
    return rule == 1 || rule == 3;
}

}  // namespace

void ToggleRealmWarMap() {
    if (WarMapsOff()) return;
    int openRealm = 0;
    for (int realm = 1; realm <= 3; ++realm) {
        const int kind = kWarMapKinds[realm - 1];
        if (WindowActions().isWindowShown(kind)) openRealm = realm;
        WindowActions().showWindow(kind, false);
    }
    int zone = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    const int playerRealm = WindowActions().playerRealm();
    if (playerRealm < 1 || playerRealm > 3) return;
    const int zoneRealm = WindowActions().playerZonePosition(zone, x, y, z) ? RealmOfZone(zone) : 0;
    const int realm = zoneRealm != 0 ? zoneRealm : playerRealm;
    // In zone 168 the wanted realm is 2: an open realm 2 map just closes, an open realm 1 map is
    // replaced.
    if (realm == openRealm) return;
    WindowActions().showWindow(kWarMapKinds[realm - 1], true);
}
