#include "game/state/player/player_records.h"

#include "game/state/player/player_session.h"

PlayerRecords& Player() { return Session().records; }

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

MovementTuning& Tuning() { return Session().tuning; }

GroundTargetState& GroundTarget() { return Session().groundTarget; }

PlayerControlTimers& ControlTimers() { return Session().controlTimers; }

ControlStepState& ControlState() { return Session().controlStep; }

std::int32_t ItemUseMode() { return ControlTimers().use > 0 ? ControlState().useMode : 0; }
