#pragma once

// The world camera of the player.

// Zooms the world camera by wheel steps.
void CameraZoomSteps(int steps);
