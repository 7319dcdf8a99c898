#pragma once

#include "game/state/player/key_tables.h"
#include "game/state/player/player_records.h"
#include "game/state/player/player_selection.h"

// Everything the client keeps about the local player: the records, the
// selections reported to the service, what the control step keeps from
// frame to frame and the keys held. The run's records (state, control, name,
// stats) are made at start-up and live until exit; the motion record lives
// for one world session; the world's end puts the selection, the control
// step and the ground target back as a fresh session finds them. The key
// tables live for the run and are cleared on their own (ClearKeyStates).
struct PlayerSession {
    PlayerRecords records;
    PlayerSelection selection;
    ControlStepState controlStep;
    PlayerViewChoices viewChoices;
    PlayerControlTimers controlTimers;
    GroundTargetState groundTarget;
    MovementTuning tuning;
    KeyTables keys;
};

// The one player session of the run.
PlayerSession& Session();

// Makes the run's records (zeroed) and points the session's records at them.
void CreatePlayerRecords();
// Frees the state, control and name records; the stats stay until
// FreePlayerStats.
void FreePlayerRecords();
void FreePlayerStats();

// The world's start: a fresh motion record for the session.
void StartPlayerWorldSession();
// The world's end: frees the motion record and puts the selection, the
// control step's state, its countdowns and the ground target back to a
// fresh session's values. The run's records, movement constants and the
// player's view choices stay.
void ResetPlayerSession();
