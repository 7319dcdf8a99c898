/*
 * Owns the one player session and the heap records it points to. The storage holds the owning
 * pointers while the session carries raw copies for readers, so each function that makes or frees
 * a record changes both. The motion record has its own, shorter life: CreatePlayerRecords does not
 * touch it, StartPlayerWorldSession makes it and ResetPlayerSession frees it.
 */
#include "game/state/player/player_session.h"

#include <memory>

namespace {

// What the session's record pointers point at.
struct PlayerRecordStorage {
    std::unique_ptr<std::int32_t[]> stats;
    std::unique_ptr<PlayerState> state;
    std::unique_ptr<PlayerControlRecord> control;
    std::unique_ptr<PlayerNameRecord> name;
    std::unique_ptr<PlayerMotion> motion;
};

PlayerSession g_session;
PlayerRecordStorage g_storage;

}  // namespace

PlayerSession& Session() { return g_session; }

void CreatePlayerRecords() {
    g_storage.stats = std::make_unique<std::int32_t[]>(kPlayerStatCount);
    g_storage.state = std::make_unique<PlayerState>();
    g_storage.control = std::make_unique<PlayerControlRecord>();
    g_storage.name = std::make_unique<PlayerNameRecord>();
    PlayerRecords& records = g_session.records;
    records.stats = g_storage.stats.get();
    records.state = g_storage.state.get();
    records.control = g_storage.control.get();
    records.name = g_storage.name.get();
}

void FreePlayerRecords() {
    PlayerRecords& records = g_session.records;
    // The session's pointers are cleared before their owners let go, so they never hold a freed
    // address.
    records.state = nullptr;
    records.control = nullptr;
    records.name = nullptr;
    g_storage.state.reset();
    g_storage.control.reset();
    g_storage.name.reset();
}

void FreePlayerStats() {
    g_session.records.stats = nullptr;
    g_storage.stats.reset();
}

void StartPlayerWorldSession() {
    // Calling this twice frees the earlier motion record, so a pointer kept from it dangles.
    g_storage.motion = std::make_unique<PlayerMotion>();
    g_session.records.motion = g_storage.motion.get();
}

void ResetPlayerSession() {
    g_session.records.motion = nullptr;
    g_storage.motion.reset();
    g_session.selection = PlayerSelection{};
    g_session.controlStep = ControlStepState{};
    g_session.controlTimers = PlayerControlTimers{};
    g_session.groundTarget = GroundTargetState{};
}
