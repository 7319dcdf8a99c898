#pragma once

#include <cstddef>
#include <cstdint>

// The frontier keeps' fixed rules: damage stages, level tiers, the door ids
// of keep doors and the names the keeps' objects carry.

inline constexpr int kKeepComponents = 32;
inline constexpr int kKeepDoorsPerComponent = 10;
inline constexpr std::uint32_t kKeepDoorIdBase = 700000000;

// Damage states as the service sends them; 4 is a destroyed piece.
inline constexpr int kKeepDamageDestroyed = 4;
// Health value of a status byte that keeps the stored health.
inline constexpr int kKeepHealthUnchanged = 199;

// Keep ids above 255 name a tower (the high byte is its number).
constexpr bool IsKeepTowerId(int keepId) { return keepId > 0xFF; }

// 1 broken; 2..4 worse to lighter damage; 0 whole.
int KeepDamageStage(int health, bool broken, bool tower);
// Level 3-5 tier 1, 6-8 tier 2, 9 tier 3, any other 0.
int KeepTierOfLevel(int level);

struct KeepDoorAddress {
    int keepId = 0;
    int component = 0;
    int slot = 0;
};
// The keep, component and door slot a door id at or above the base names;
// false below the base.
bool DecodeKeepDoorId(std::uint32_t doorId, KeepDoorAddress* address);

// The keep's name (with " Tower" for its towers, the portal keep names of
// the battleground keeps), cut to fit the buffer and terminated.
void KeepDisplayName(int keepId, char* buffer, std::size_t size);
