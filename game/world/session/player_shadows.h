#pragma once

// The projected shadows of the local player's figure: outdoors the far
// shadow (2500 units around the player, taking buildings onto the ground)
// and the figure shadow (640 units); indoors only the figure shadow. None
// with the old shadows or with the shadow setting 0.

struct PlayerShadowKinds {
    bool far = false;
    bool figure = false;
};

// Which shadows the player gets in a zone of that type.
PlayerShadowKinds PlayerShadowsFor(int zoneType, int oldShadowFlag, int shadowSetting);

// Run when the player's own figure is built.
void WldCreatePlayerShadows();
// Run at zone exit.
void WldDestroyPlayerShadows();
