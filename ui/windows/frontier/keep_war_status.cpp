/*
 * Translates a frontier keep id and its owner into the packed record the realm-war maps read, then
 * passes it to the keep or the tower call. An id outside the three frontiers sends nothing.
 */
#include "ui/windows/frontier/keep_war_status.h"

#include "ui/windows/frontier/realm_war_map.h"

namespace {

constexpr int kLastTowerNumber = 4;
constexpr int kRealmShift = 6;
constexpr int kKeepShift = 3;

}  // namespace

bool WarStatusOfKeep(int keepId, int ownerRealm, RealmWarKeepStatus& status) {
    const int number = keepId & 0xFF;
    const int tower = (keepId >> 8) & 0xFF;
    if (tower > kLastTowerNumber) return false;
    for (int map = 0; map < kWarMapRealmsWithKeeps; ++map) {
        const int index = number - KeepNumberBase(map);
        if (index < 0 || index >= kWarMapKeeps) continue;
        status = RealmWarKeepStatus{};
        // Keep id 590 is number 78, tower 2: base 75 gives index 3 and realm 2, so the byte is 128
        // + 24 + 2 = 154.
        status.id = static_cast<std::uint8_t>(MapRealmNumber(map) << kRealmShift | index << kKeepShift | tower);
        status.flags = static_cast<std::uint8_t>(ownerRealm >= 1 && ownerRealm <= 3 ? ownerRealm : 0);
        return true;
    }
    return false;
}

void ReportKeepToWarMaps(int keepId, int ownerRealm) {
    RealmWarKeepStatus status;
    if (!WarStatusOfKeep(keepId, ownerRealm, status)) return;
    if ((status.id & 0x07) == 0)
        IFM_SetRealmWarKeeps(&status, 1);
    else
        IFM_SetRealmWarTowers(&status, 1);
}
