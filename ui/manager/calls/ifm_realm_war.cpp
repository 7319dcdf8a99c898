#include "ui/manager/calls/ifm_realm_war.h"

namespace {

RealmWarMapCalls gWarMaps;

}  // namespace

void SetRealmWarMapCalls(const RealmWarMapCalls& calls) { gWarMaps = calls; }

const RealmWarMapCalls& RealmWarMaps() { return gWarMaps; }

void IFM_SetRealmWarKeeps(const RealmWarKeepStatus* records, int count) {
    if (gWarMaps.setKeeps != nullptr && records != nullptr && count > 0) gWarMaps.setKeeps(records, count);
}

void IFM_SetRealmWarTowers(const RealmWarKeepStatus* records, int count) {
    if (gWarMaps.setTowers != nullptr && records != nullptr && count > 0) gWarMaps.setTowers(records, count);
}

void IFM_SetRealmWarPosition(int zone, int x, int y, int) {
    if (gWarMaps.setPlayerLocation != nullptr) gWarMaps.setPlayerLocation(zone, x, y);
}
