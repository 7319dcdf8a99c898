#pragma once

class NiNode;
class NiPointLight;

// The zone's point lights in the city, dungeon and sky-city worlds. Points
// are world integers with z up.

// The node a light at the point hangs under: the indoor world's fixtures
// node there; none without a world.
NiNode* IndoorLightParentAt(int x, int y, int z);
// True in the worlds whose lights burn from the start (dungeon, sky city).
bool IndoorLightsBurn();
// The city lights the tile root at the point and its adjacent tile roots,
// the dungeon the room at the point, the sky city the nodes the room at the
// point shows.
void LightIndoorNodes(NiPointLight* light, int x, int y, int z);
// Updates the fixtures node at the point and refreshes what its lights
// light; 1 when there was one.
int RefreshIndoorLightsAt(float x, float y, float z);
// Places every light of the zone slot registered at cell (1, 1); 0 in the
// terrain world or without that slot.
int WldAddZoneLights();
// Takes the zone lights out of the city's tiles 0 to 50.
void ClearCityZoneLights();
// Takes the zone lights out of the dungeon's or the sky city's rooms 0 to 4095.
void ClearDungeonZoneLights();
void ClearSkyCityZoneLights();
