/*
 * Gives bounds-checked access to the player's stats; writes out of range are dropped.
 */
#include "game/state/player/player_records.h"

#include "game/state/player/player_session.h"

std::int32_t GetPlayerStat(int index) {
    const PlayerRecords& records = Session().records;
    if (records.stats == nullptr || index < 0 || index >= kPlayerStatCount) return 0;
    return records.stats[index];
}

void SetPlayerStat(int index, std::int64_t value) {
    PlayerRecords& records = Session().records;
    if (records.stats == nullptr || index < 0 || index >= kPlayerStatCount) return;
    // Only the low 32 bits are kept.
    records.stats[index] = static_cast<std::int32_t>(value);
}

// The mode stays set after its countdown ends, so the timer decides whether it still counts.
std::int32_t ItemUseMode() { return Session().controlTimers.use > 0 ? Session().controlStep.useMode : 0; }
