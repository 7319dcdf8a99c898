#pragma once

// The scene fog on the scene root's fog property and the cameras' near and
// far distances.

// Sets near 10 and the far distance on the cameras; unless the depth is -1,
// a depth of 0 percent switches fog off and any other depth switches it on
// with that depth (percent / 100). Nothing without a fog property.
void SetSceneFog(float depthPercent, float farDistance);
// The fog colour, kept for ReapplyFogColor, is also the background colour.
void SetFogColor(float red, float green, float blue);
void ReapplyFogColor();
// The fog depth last set (0..1).
float GetSceneFogDepth();
