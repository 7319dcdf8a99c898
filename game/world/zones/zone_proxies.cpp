#include "game/world/zones/zone_proxies.h"

int WldGetProxyZone(int zone) {
    // provisional: the full version looks the proxy up in the zone table for zones 0..499
    static_cast<void>(zone);
    return 0;
}
