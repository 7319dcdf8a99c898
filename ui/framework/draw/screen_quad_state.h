#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"

class NiAlphaProperty;
class NiPropertySet;
class NiTexture;
class NiTriShape;

// Everything the renderer sets for a set of screen quads besides its
// vertices: the texture, its filter, the alpha property's blend and test,
// and whether the texture is drawn as it is. Sets of one state draw alike,
// so their quads may share one draw.
struct ScreenQuadState {
    NiTexture* texture = nullptr;
    uint32_t filter = 0;
    uint16_t source = 0;
    uint16_t destination = 0;
    bool blending = false;
    bool testing = false;
    uint8_t testMode = 0;
    uint8_t testRef = 0;
    // Every vertex is opaque white: the texture is drawn as it is instead of
    // modulated by the vertex colours, which the rasteriser fills faster.
    bool untinted = false;

    // The state of a set over the texture, with the filter and the alpha
    // property's blend and test.
    static ScreenQuadState Of(NiTexture* pkTexture, uint32_t uiFilter, const NiAlphaProperty& kAlpha);
    bool operator==(const ScreenQuadState&) const = default;
};

// Gives the geometry of a set of screen quads its properties: vertex colours
// as the emissive colour, the texture modulated by them at the filter, the
// alpha property, no depth test or write, and the scene's wireframe switch.
void AddScreenQuadProperties(NiTriShape& kGeometry, NiTexture* pkTexture, uint32_t uiFilter,
                             NiAlphaProperty* pkAlpha);

// A property set equal to the one a set of screen quads of that state draws
// with, or for an untinted state, one drawing the texture as it is.
ObjectRef<NiPropertySet> MakeScreenQuadPropertySet(const ScreenQuadState& kState);
