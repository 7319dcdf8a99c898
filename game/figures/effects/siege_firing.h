#pragma once

// A siege engine's firing sequence, driven by its siege row (a spells.csv row
// whose columns 3..6 name the speffects.csv rows of the wind-up, the ready
// state, the projectile and the impact). A phase lasts as long as its row.
enum SiegePhase : int {
    kSiegeIdle = 0,
    kSiegeWindUp = 1,   // until its length, then ready
    kSiegeReady = 2,    // until the service's release message
    kSiegeRelease = 3,  // until its length, then the projectile is launched
    kSiegeFlight = 4,   // until the projectile lands, then the impact
    kSiegeImpact = 5,   // until its length, then a queued shot or idle
};

// An order to load the engine with a siege row: while a shot is released,
// in flight or landing the row is queued for the next shot and false is
// returned; otherwise the running sequence ends and the row's wind-up starts
// (the phase's effect on the engine's model, as long as its row says).
bool StartSiegeWindUp(int object, int row);
// Each frame for ground objects with a model: advances the phase's effect
// and moves to the next phase when it has run its length.
void UpdateSiegeFiring(int object, float seconds);
// Ends the running phase's effect (in the release also the waiting
// projectile, in the flight the projectile) and clears the sequence.
void ClearObjectAttachedEffect(int object);
