#include "game/world/zones/zone_proxies.h"

#include <map>

#include "game/world/zones/zone_set.h"

namespace {

std::map<int, int>& ProxyRegions() {
    static std::map<int, int> proxies;
    return proxies;
}

}  // namespace

int WldGetProxyZone(int zone) {
    if (zone < 0 || zone >= kZoneIds) {
        return 0;
    }
    return Zones().proxies[static_cast<std::size_t>(zone)];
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
