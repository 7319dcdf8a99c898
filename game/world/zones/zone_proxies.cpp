#include "game/world/zones/zone_proxies.h"

#include <map>

namespace {

std::map<int, int>& ProxyRegions() {
    static std::map<int, int> proxies;
    return proxies;
}

}  // namespace

int WldGetProxyZone(int zone) {
    // provisional: the full version looks the proxy up in the zone table for zones 0..499
    static_cast<void>(zone);
    return 0;
}

int WldGetProxyRegion(int region) {
    const auto found = ProxyRegions().find(region);
    return found == ProxyRegions().end() ? region : found->second;
}

void WldSetProxyRegion(int region, int proxy) {
    if (proxy == 0) {
        ProxyRegions().erase(region);
    } else {
        ProxyRegions()[region] = proxy;
    }
}
