#include "game/state/player/player_records.h"

PlayerRecords& Player() {
    static PlayerRecords records;
    return records;
}

std::int32_t GetPlayerStat(int index) {
    const PlayerRecords& records = Player();
    if (records.stats == nullptr || index < 0 || index >= kPlayerStatCount) return 0;
    return records.stats[index];
}

void SetPlayerStat(int index, std::int64_t value) {
    PlayerRecords& records = Player();
    if (records.stats == nullptr || index < 0 || index >= kPlayerStatCount) return;
    records.stats[index] = static_cast<std::int32_t>(value);
}

MovementTuning& Tuning() {
    static MovementTuning tuning;
    return tuning;
}

GroundTargetState& GroundTarget() {
    static GroundTargetState state;
    return state;
}

PlayerControlTimers& ControlTimers() {
    static PlayerControlTimers timers;
    return timers;
}

ControlStepState& ControlState() {
    static ControlStepState state;
    return state;
}

std::int32_t ItemUseMode() { return ControlTimers().use > 0 ? ControlState().useMode : 0; }
