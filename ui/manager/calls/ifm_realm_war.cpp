/*
 * Passes realm-war data on through a table of function pointers, which one setter replaces as a
 * whole and each call reads when it runs. Nothing is kept here: data sent while its pointer is
 * null is dropped and has to be sent again.
 */
#include "ui/manager/calls/ifm_realm_war.h"

namespace {

RealmWarMapCalls gWarMaps;

}  // namespace

void SetRealmWarMapCalls(const RealmWarMapCalls& calls) { gWarMaps = calls; }

const RealmWarMapCalls& RealmWarMaps() { return gWarMaps; }

// An empty batch stops here, so a count of 0 leaves the keeps as they were instead of clearing
// them.
void IFM_SetRealmWarKeeps(const RealmWarKeepStatus* records, int count) {
    if (gWarMaps.setKeeps != nullptr && records != nullptr && count > 0) gWarMaps.setKeeps(records, count);
}

void IFM_SetRealmWarTowers(const RealmWarKeepStatus* records, int count) {
    if (gWarMaps.setTowers != nullptr && records != nullptr && count > 0) gWarMaps.setTowers(records, count);
}

void IFM_SetRealmWarPosition(int zone, int x, int y, int) {
    if (gWarMaps.setPlayerLocation != nullptr) gWarMaps.setPlayerLocation(zone, x, y);
}

void IFM_SetRealmWarRelicFlags(std::uint32_t flags) {
    if (gWarMaps.setRealmFlags != nullptr) gWarMaps.setRealmFlags(flags);
}

void IFM_SetRealmWarSummary(int first, int second, int third, int fourth, int fifth, int sixth) {
    const std::int32_t values[kRealmWarRelicValues] = {first, second, third, fourth, fifth, sixth};
    if (gWarMaps.setRelicLocations != nullptr) gWarMaps.setRelicLocations(values);
}

// Null records and a count of 0 are passed on, so the receiver has to handle both.
void IFM_SetStrengthRelics(int count, const RealmWarMarker* records) {
    if (gWarMaps.setActivityMarkers != nullptr) gWarMaps.setActivityMarkers(records, count);
}

void IFM_SetPowerRelics(int count, const RealmWarMarker* records) {
    if (gWarMaps.setPresenceMarkers != nullptr) gWarMaps.setPresenceMarkers(records, count);
}
