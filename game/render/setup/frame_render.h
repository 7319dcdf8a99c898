#pragma once

#include <cstdint>

class NiNode;

// The frame the world session draws.

// Draws the scene through the active camera, the interface and a requested
// screenshot, and shows the frame; the frame time (0.1 ms) is not needed.
void RenderFrame(std::uint64_t frameDelta);
// Clears the active camera's viewport: colour and depth with wireframe on,
// in a dungeon or sky city, or when forced; otherwise depth only (outdoors
// the sky covers the colour).
void ClearFrame(int forceColor);
// The forceColor that has ClearFrame clear the colour as well.
constexpr int kClearFrameColour = 1;
// Makes the node the scene of the primary camera.
void SetCameraScene(NiNode* node);
// The vertex colours of a zone light as ambient and diffuse.
void SetZoneVertexColorMode();
