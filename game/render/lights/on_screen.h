#pragma once

// 1 when the bound (centre and radius) lies on the active camera's screen:
// in front of the camera (both of its near and far corners, or with
// eitherInFront at least one) and overlapping the screen rectangle; else 0.
int IsBoundOnScreen(float x, float y, float z, float radius, int eitherInFront);
