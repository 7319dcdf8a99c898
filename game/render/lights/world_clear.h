#pragma once

// Tears the render side of the world down on leaving a zone, after the
// world's own destruction: texture device data, a fresh accumulator, the
// world lights, figures and object nodes, the world kind and the style
// textures.
void WldClearWorld();
// The renderer drops the device data of every texture.
void PurgeTextureDeviceData();
