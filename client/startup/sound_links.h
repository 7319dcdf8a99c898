#pragma once

// Hands the sound system what it asks of the world: the player's place, the
// zones, the sky, the objects' figures and relations, and the ridden mount.
void ConnectSoundHooks();
