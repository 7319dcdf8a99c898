#pragma once

#include "engine/core/math/ni_vec3.h"

class NiAVObject;

// The zone's three collision groups: the world group (world collidees and the
// player as collider), the camera group (the same collidees and the camera
// probe) and the player group (the player and the zone-jump quads), the
// player's sweep against them and the contacts it leaves.

inline constexpr int kMaxPlayerContacts = 99;
// The collision kind every figure is registered with.
inline constexpr int kFigureCollisionKind = 1;
// Climb kinds of the contacts: none, a climb, a wall climb.
inline constexpr int kNoClimb = 0;
inline constexpr int kClimb = 1;
inline constexpr int kWallClimb = 2;

// Creates the player group, and in the terrain world its own world and
// camera groups; the indoor worlds lend theirs by the player's position
// (RefreshWorldCollisionGroups). 0 without a world.
int CreateCollisionGroups();
void DestroyCollisionGroups();
// Indoor worlds: the world and camera groups become those of the world's
// part at the point (game coordinates); 0 in the terrain world.
int RefreshWorldCollisionGroups(float x, float y, float z);
// The player node and the camera probe leave the groups, the indoor world's
// groups for the point are taken, and the figure and the probe join them.
void RefreshPlayerCollision(NiAVObject* figureRoot, float x, float y, float z);
// An indoor world going away: its groups are no longer used.
void ForgetLentCollisionGroups();
// The node now swept as the player, or null.
NiAVObject* RegisteredPlayerNode();

// The local player's figure root becomes the swept collider.
void RegisterPlayerNode(NiAVObject* figureRoot);
void UnregisterPlayerNode(NiAVObject* figureRoot);
// The camera probe: a box of half-size 10 around the given node.
void AddCameraProbe(NiAVObject* probe);
void RemoveCameraProbe();

// World collidees joining or leaving the world and camera groups: any
// collidee, and the fixtures (which leave only in the terrain world).
void AddWorldCollidee(NiAVObject* collidee);
void RemoveWorldCollidee(NiAVObject* collidee);
void AddFixtureNode(NiAVObject* fixture);
void RemoveFixtureNode(NiAVObject* fixture);
// Zone-jump quads join the player group; boundary walls (boundary_walls.h)
// the world group.
void AddJumpQuad(int zone, int i);
void RemoveJumpQuad(int zone, int i);
// Every object of the tree whose collision code is not 1 gets code 3.
void RefreshFixtureCollision(NiAVObject* fixture, bool update);

// Gives a figure its collision box (half-extents 14, 14, 24) centred at
// (0, 0, height - 56), or at (0, 0, -56) while riding.
void RegisterFigureCollision(NiAVObject* figure, int kind, float height, int debug, bool riding);

// Sweeps the player node to world (x, y, z), collecting its contacts.
int SweepPlayer(float x, float y, float z);
// The slide out of the contacts (world sense), the jump point touched and the
// climb kind (2 wall climb, 1 climb); the contact count, negative when
// blocked, 0 without contacts.
int ResolvePlayerContacts(float* dx, float* dy, float* dz, int* jump, int* climb);
// True when a boundary wall stops the move.
bool CheckBoundaryContacts();
// The earliest contact time of the camera probe along its path (1 when none).
float& CameraContactMinimum();
// Sweeps the camera probe between two scene positions.
int ProbeCamera(const NiVec3& from, const NiVec3& to);
