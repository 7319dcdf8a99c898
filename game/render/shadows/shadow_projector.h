#pragma once

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"

class DepthAccumulator;
class NiAVObject;
struct NiColor;
class NiCamera;
class NiMaterialProperty;
class NiNode;
class NiRenderedTexture;
class NiRenderer;
class NiTextureEffect;
class ShadowObjectAccumulator;

// A projected shadow: a private camera 100 000 units up the light direction
// renders casters in flat grey into a square texture, which a texture effect
// projects onto its receiver nodes.
struct ShadowProjector {
    ObjectRef<NiCamera> camera;
    ObjectRef<NiRenderer> renderer;
    ObjectRef<NiRenderedTexture> texture;
    ObjectRef<NiTextureEffect> effect;
    ObjectRef<NiAVObject> caster;
    // When set, the projector is centred on its world translation.
    ObjectRef<NiAVObject> follow;
    NiVec3 direction{0.0f, -1.0f, 0.0f};
    NiVec3 centre{0.0f, 0.0f, 0.0f};
    // Half the width covered.
    float size = 512.0f;
    ObjectRef<NiMaterialProperty> casterMaterial;
    ObjectRef<ShadowObjectAccumulator> casterAccumulator;
    ObjectRef<DepthAccumulator> depthAccumulator;

    ShadowProjector();
    ~ShadowProjector();
    ShadowProjector(const ShadowProjector&) = delete;
    ShadowProjector& operator=(const ShadowProjector&) = delete;
};

// How a caster is drawn.
enum ShadowCastMode : int {
    kCastGrey = 0,       // through the caster accumulator
    kCastDepthOnly = 1,  // through the depth accumulator
};

// A projector with a 2^k square texture; null when the texture cannot be made.
ShadowProjector* CreateShadowProjector(NiRenderer* renderer, int exponent);
void DestroyShadowProjector(ShadowProjector* projector);
// Clears the whole texture (border included) to the background colour and
// aims the camera.
void ClearShadowTexture(ShadowProjector* projector);
// Clears the texture to white (nothing shadowed), then gives the renderer the
// background colour back when one is given (else it stays white).
void ClearShadowTextureToWhite(ShadowProjector* projector, const NiColor* background);
// Places the camera up the light from the centre, looking at it, with a
// frustum that covers the size.
void AimShadowCamera(ShadowProjector* projector, float time);
// The effect's projection: a point P maps to (0.5 + u.(P - T), 0.5 + r.(P - T)).
void UpdateShadowProjection(ShadowProjector* projector);
// Renders the caster into the texture (nothing while the client sleeps).
void RenderShadowCaster(ShadowProjector* projector, int mode);
// Casters draw in grey 1 - darkness.
void SetShadowDarkness(ShadowProjector* projector, float darkness);
void SetShadowGroundPlane(ShadowProjector* projector, bool on, float height);
void ShadowClearReceivers(ShadowProjector* projector);
// Adds the node to the effect's receivers while the effect is on; 1, else 0.
int ShadowAddReceiver(ShadowProjector* projector, NiNode* node);
