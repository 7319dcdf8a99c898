#pragma once

// Damage states of keep pieces: 0 intact, 1 destroyed (the damaged model and
// rubble), 2..4 the intact model with the damage overlay of that state.

// Nothing for a missing piece, a state outside 0..4, or the stored state
// again without force.
void SetPieceDamageState(int piece, int keep, int state, int force);
// The rubble of a destroyed piece under its crumble attach node.
void CreatePieceRubble(int keep, int piece);
// Ends a piece's crumble effect.
struct KeepPiece;
void RemoveCrumbleEffect(KeepPiece& piece);
