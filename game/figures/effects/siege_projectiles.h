#pragma once

class NiAVObject;
class NiVec3;

// Siege projectiles: an effect launched from a siege engine (an object node)
// that flies on a curve to a target point, with an optional impact node that
// runs a little ahead of it, and the impacts where they land. Points are
// scene positions.

// Launch kinds: 1 a flat throw (the curve's top just above the higher end),
// 3 no flight (the projectile stays where it was made), others a high throw.
inline constexpr int kFlatLaunch = 1;
inline constexpr int kNoFlight = 3;

// A projectile of the template under the launcher's named node (or the
// launcher), hidden until SiegeLauncherRelease; its slot, or 0. Aimed at a
// keep piece (objectId) of a loaded keep, its flight stops where the curve
// first meets the piece's (else the keep's) "collidee" node, and the point
// it stopped at becomes the launcher's siege target.
int SiegeProjectileCreate(int kind, int launcherTarget, int templateId, const char* attachName, int objectId,
                          float targetX, float targetY, float targetZ, bool withImpactNode, float flightTime);
// Where on the curve (start, control, target) a shot meets the node: the
// steps of 0.05 from 0.5 on are picked in turn; the first hit not below the
// step's end, set back 10 units along the step, gives the fraction; 1 when
// nothing is hit.
float SiegePathHitTest(const NiVec3& start, const NiVec3& control, const NiVec3& target, NiAVObject& collidee);
// Advances the flight to `elapsed` seconds; 0 once the flight time is over.
int SiegeProjectileUpdate(int slot, int launcherTarget, float elapsed);
// An impact effect node "SiegeHit%04d%04d" at the point, turned by the
// angles (degrees; all 0: as the launcher, upside down); its effect slot or 0.
int SiegeImpactCreate(int targetId, int templateId, float x, float y, float z, float rotX, float rotY, float rotZ);
void SiegeProjectileFree(int slot);
// Shows the launcher's waiting projectile, or frees it.
void SiegeLauncherRelease(int targetId);
void SiegeLauncherClear(int targetId);
// A launcher that goes: its link to its projectile and its siege target are
// dropped, so that a new launcher in its place starts without them.
void SiegeLauncherForget(int targetId);
// The point a launcher's last shot ended at.
void ObjectNodeSetSiegeTarget(int targetId, float x, float y, float z);
bool ObjectNodeGetSiegeTarget(int targetId, float& x, float& y, float& z);
// The scene position of a projectile; false for an unknown slot.
bool SiegeProjectilePosition(int slot, float& x, float& y, float& z);
