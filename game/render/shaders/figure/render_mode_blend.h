#pragma once

#include <cstdint>

class NiAlphaProperty;
class NiD3DShader;
class NiDX9RenderState;

// The alpha property of the figure's translucent render mode that applies to
// a draw: none inside interface windows or for geometry of no figure.
NiAlphaProperty* RenderModeAlphaFor(int iFigure);

// Gives the first two passes the blending of the render mode's alpha
// property (blending on with its factors, or off) and, when asked, a mip-map
// level-of-detail bias of -0.5 on every stage. Later passes keep theirs.
void ApplyRenderModeBlend(NiD3DShader& kShader, const NiAlphaProperty* pkAlpha, const NiDX9RenderState* pkStates,
                          bool bSharpen);
