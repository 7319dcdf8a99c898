#pragma once

class NiD3DShaderInterface;
class NiDX9Renderer;
class NiGeometry;

// Initialises the shader on the renderer (when there is one) and attaches
// it to the geometry through the shader registry, or directly when no
// registry takes it.
void AttachWaterShader(NiGeometry* geometry, NiD3DShaderInterface* shader, NiDX9Renderer* renderer);
