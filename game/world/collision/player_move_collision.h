#pragma once

struct GameObject;
struct PlayerMotion;
struct PlayerState;

// The frame's move of the local player against the world: the player's
// figure is swept from where it stands to the moved position; a climb it
// touches starts climbing, a zone-jump quad asks for its jump point, and the
// move slides along what it hit, or goes back to the frame's start when it
// is blocked on every side or a boundary wall stops it.
void CollidePlayerMove(PlayerState& state, PlayerMotion& motion, GameObject* object, float startX, float startY);
