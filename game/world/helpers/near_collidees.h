#pragma once

// The near/far switches that put the houses, keep pieces and ground objects near
// the player into the world's collision groups and take the far ones out
// again (the proximity step runs them after the fixtures).

// Every placed house; houses within 2048 of the player also cast the
// fixture shadow.
void UpdateNearHouses();
// Every loaded piece of every loaded keep; pieces within 2048 of the
// player also cast the fixture shadow, and pieces nearer than their height
// grid's radius + 512 shelter the player from rain and snow.
void UpdateNearKeepPieces();
// A keep piece joins or leaves both collision groups, and its mark says so.
void AddPieceToCollision(int keep, int piece);
void RemovePieceFromCollision(int keep, int piece);
// Every ground object with a model and a collision switch: in while the
// player is within 1024 of it in both x and y.
void UpdateNearGroundObjects();
