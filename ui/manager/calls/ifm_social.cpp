#include "ui/manager/calls/ifm_social.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "ui/manager/calls/ifm_map_markers.h"
#include "ui/manager/windows/map_window.h"

namespace {

InterfaceSocialCalls gCalls;

}  // namespace

void IFM_SetMiniFriendsText(const char (*names)[32], int count) {
    // provisional: the full version shows the names in the friends window
    ++gCalls.friendsCalls;
    gCalls.friendsCount = count;
    std::snprintf(gCalls.firstFriend, sizeof gCalls.firstFriend, "%s", count > 0 ? names[0] : "");
}

void IFM_RefreshWindow(int window) {
    // provisional: the full version redraws the window of the kind
    gCalls.lastRefreshedWindow = window;
}

void IFM_SetSecondTarget(const char* level, int first, int second, int health) {
    // provisional: the full version fills the second target window
    ++gCalls.secondCalls;
    std::snprintf(gCalls.secondLevel, sizeof gCalls.secondLevel, "%s", level != nullptr ? level : "");
    gCalls.secondValues[0] = first;
    gCalls.secondValues[1] = second;
    gCalls.secondValues[2] = health;
}

void IFM_SetSecondTargetIcons(const int* spells, int count) {
    // provisional: the full version shows the spell icons in the second target window
    gCalls.iconCount = std::clamp(count, 0, 6);
    std::copy_n(spells, gCalls.iconCount, gCalls.icons);
}

void IFM_AddRealmMapMarker(const std::int32_t (&values)[5]) {
    std::copy(std::begin(values), std::end(values), gCalls.lastMarker);
    if (RealmWarMaps().updateGroupMarker != nullptr)
        RealmWarMaps().updateGroupMarker(values[0], values[1], values[2], values[3], values[4]);
    AddMapMarkerInRegion(values[0], values[1], values[2], values[3]);
}

void IFM_RemoveRealmMapMarker(std::int32_t value) {
    gCalls.removedMarker = value;
    if (RealmWarMaps().removeGroupMarker != nullptr) RealmWarMaps().removeGroupMarker(value);
    IFM_RemoveMapMarker(value);
}

void IFM_SetRealmMapState(int table, int entry, std::int32_t value) {
    gCalls.stateTable = table;
    gCalls.stateEntry = entry;
    gCalls.stateValue = value;
    if (RealmWarMaps().setMarkerState != nullptr) RealmWarMaps().setMarkerState(table, entry, value);
    MapWindow* map = MapWindowOfInterface();
    if (table == 0 && map != nullptr) map->SetRelicKey(entry, value);
}

InterfaceSocialCalls& RecordedInterfaceSocialCalls() { return gCalls; }
