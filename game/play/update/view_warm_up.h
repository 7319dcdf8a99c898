#pragma once

// The first look around a newly loaded zone, made while it loads.
//
// The first frame that shows a program, a texture or a vertex buffer pays
// for its first use: the device compiles and links the program and the
// rasteriser builds its variant for the draw's state, the texture and the
// buffer are uploaded. Drawn once from every side of the player's place
// before the loading screen goes, the zone's things are ready when the
// frames begin, and turning the view in place meets nothing new.

// The number of views that cover a whole turn with a frustum whose right
// side lies at rightAtUnitDistance (the tangent of half the horizontal field
// of view): each view turns by half the field of view, and at least 8 and at
// most 32 views are made.
int WarmUpViewCount(float rightAtUnitDistance);

// Draws the scene through the active camera from WarmUpViewCount headings
// around the player's place (the camera placed by its selected mode, as in
// a frame) into a small corner of the screen (1/64 of its width and height),
// then shows the loading progress once, which draws the loading screen over
// the views and ends the device's frame. The player's heading and the
// camera's pose and port are given back afterwards. Nothing happens without
// a camera or without the player's records.
void WarmUpZoneView();
