#pragma once

#include <cstdint>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

class SurfaceHeightModifier;
struct WaterBody;

// A wake dragged by one game object in the water: a particle system of flat
// quads born where the object is, lying on the water surface.
struct WakeEntry {
    // "Wake root", hung under the parent of the body's geometry.
    ObjectRef<NiNode> root;
    // "WakeParticles01 Emitter": follows the object.
    ObjectRef<NiNode> emitter;
    ObjectRef<NiNode> parent;
    ObjectRef<NiParticleSystemController> controller;
    // Owned by the controller's modifier chain.
    SurfaceHeightModifier* heightModifier = nullptr;
    float leaveTime = 0.0f;
    bool leaving = false;
    WaterBody* body = nullptr;
};

// A copy of the splash model on the water below a footstep.
struct SplashEntry {
    ObjectRef<NiAVObject> copy;
    ObjectRef<NiNode> parent;
    float time = 0.0f;
    WaterBody* body = nullptr;
};

// A copy of a lava effect model riding one vertex of a lava body.
struct LavaEffectEntry {
    ObjectRef<NiAVObject> copy;
    ObjectRef<NiNode> parent;
    std::uint16_t vertexIndex = 0;
    float time = 0.0f;
    WaterBody* body = nullptr;
};
