#pragma once

#include <cstdint>

// The render side of a world session.

// Renders one frame; the frame delta is in 0.1 ms.
void RenderFrame(std::uint64_t frameDelta);
// When the client may sleep, sleeps 10 ms and returns true so that the frame
// is not rendered; else false.
bool ClientSleepIfIdle();
// Sets the far distance and, unless -1, the fog depth; 0 switches fog off.
void SetSceneFog(float farDistance, float depth);
// Clears the render side of the world after WldDestroyWorld.
void WldClearWorld();
