#include "ui/manager/calls/ifm_frontier.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

InterfaceFrontierCalls gCalls;

}  // namespace

void IFM_SetKeepUpgrade(int value, int fourth, int fifth, int sixth, int third, const char* text) {
    // provisional: the full version fills the keep upgrade window
    const int values[] = {value, fourth, fifth, sixth, third};
    std::copy(std::begin(values), std::end(values), gCalls.keepUpgrade);
    std::snprintf(gCalls.keepUpgradeText, sizeof gCalls.keepUpgradeText, "%s", text != nullptr ? text : "");
}

void IFM_SetKeepStatus(int value, int second, int third, int fourth, int fifth) {
    // provisional: the full version fills the keep status window
    const int values[] = {value, second, third, fourth, fifth};
    std::copy(std::begin(values), std::end(values), gCalls.keepStatus);
}

void IFM_SetKeepClaim(int first, int lowNibble, int highNibble, int third, int fourth, int fifth) {
    // provisional: the full version fills the keep claim values of the interface
    const int values[] = {first, lowNibble, highNibble, third, fourth, fifth};
    std::copy(std::begin(values), std::end(values), gCalls.keepClaim);
}

void IFM_SetSiegeStore(const SiegeStoreLine* lines, int count, const int (&flags)[3]) {
    // provisional: the full version fills the siege store window and its three switches
    ++gCalls.siegeStores;
    gCalls.siegeCount = std::clamp(count, 0, kSiegeStoreEntries);
    std::copy_n(lines, gCalls.siegeCount, gCalls.siegeLines);
    std::copy(std::begin(flags), std::end(flags), gCalls.siegeFlags);
}

InterfaceFrontierCalls& RecordedInterfaceFrontierCalls() { return gCalls; }
