/*
 * Turns health values, levels, door ids and keep ids into damage stages, tiers, keep addresses and
 * names, keeping no state between calls. A keep id packs the keep number in its low byte and a
 * tower number in the next one; the door decoder builds that form and the name function takes it
 * apart again.
 */
#include "ui/windows/frontier/keep_rules.h"

#include <cstdio>

#include "ui/framework/core/money_text.h"
#include "util/string_table.h"

namespace {

constexpr int kFirstBattlegroundKeep = 125;
constexpr int kLastBattlegroundKeep = 134;
constexpr std::uint32_t kDoorKeepFactor = 100000;
constexpr std::uint32_t kDoorTowerFactor = 10000;
constexpr std::uint32_t kDoorComponentFactor = 100;

struct KeepText {
    const char* text;
    std::uint16_t id;
};

constexpr KeepText kPortalKeeps[] = {
    {"Ruroro Portal Keep", 2232}, {"Zazired Portal Keep", 2233}, {"Dizazaze Portal Keep", 2234}};

// Indexed by keep number minus 125, so it needs ten entries for 125 to 134; the last two numbers
// share a name.
constexpr KeepText kBattlegroundKeeps[] = {
    {"Vida Dividar", 1842}, {"Leonis Keep", 1843},     {"Caer Claret", 1844},  {"Dun Killaloe", 1845},
    {"Rivizidiv Idade", 1846}, {"Dun Braemar", 1847}, {"Caer Wilton", 1848},  {"Molvik Faste", 1849},
    {"Leirvik Castle", 1850}, {"Leirvik Castle", 1850}};

const char* TowerSuffix() { return GetGameText(" Tower", 2235); }

}  // namespace

// Health 30 gives stage 2 for a tower but 3 for a keep; health 70 gives 0 for a tower but 4 for a
// keep.
int KeepDamageStage(int health, bool broken, bool tower) {
    if (broken) return 1;
    const int heavy = tower ? 35 : 25;
    const int light = tower ? 65 : 75;
    if (health <= heavy) return 2;
    if (health <= 50) return 3;
    if (health <= light) return 4;
    return 0;
}

int KeepTierOfLevel(int level) {
    if (level >= 3 && level <= 5) return 1;
    if (level >= 6 && level <= 8) return 2;
    if (level == 9) return 3;
    return 0;
}

bool DecodeKeepDoorId(std::uint32_t doorId, KeepDoorAddress* address) {
    if (doorId < kKeepDoorIdBase) return false;
    const std::uint32_t n = doorId - kKeepDoorIdBase;
    // Door 705020304 leaves n = 5020304: keep 50 and tower 2 make id 50 + 512 = 562, then
    // component 3, slot 4. Component and slot can each reach 99, so bound them before indexing.
    address->keepId = static_cast<int>((n / kDoorKeepFactor) % 256 + 256 * ((n % kDoorKeepFactor) / kDoorTowerFactor));
    address->component = static_cast<int>((n % kDoorTowerFactor) / kDoorComponentFactor);
    address->slot = static_cast<int>(n % kDoorComponentFactor);
    return true;
}

void KeepDisplayName(int keepId, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    const int keep = keepId & 0xFF;
    const int tower = (keepId >> 8) & 0xFF;
    if (keep < kFirstBattlegroundKeep || keep > kLastBattlegroundKeep) {
        std::snprintf(buffer, size, "%s%s", KeepNameById(keep), tower != 0 ? TowerSuffix() : "");
        return;
    }
    // Towers 1 to 3 take a portal name whatever the keep number: id 381 is keep 125 with tower 1,
    // the first entry.
    if (tower >= 1 && tower <= 3) {
        const KeepText& portal = kPortalKeeps[tower - 1];
        std::snprintf(buffer, size, "%s", GetGameText(portal.text, portal.id));
        return;
    }
    const KeepText& name = kBattlegroundKeeps[keep - kFirstBattlegroundKeep];
    std::snprintf(buffer, size, "%s%s", GetGameText(name.text, name.id), tower >= 4 ? TowerSuffix() : "");
}
