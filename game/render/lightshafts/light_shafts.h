#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"

class NiAVObject;
class NiMaterialProperty;
class NiNode;

// Under water, up to ten shafts of light (copies of one model) stand around
// the player, fade in, linger and fade out, and are replaced at new random
// places. Their brightness is capped by the time of day and the water's
// depth.
class LightShafts {
public:
    static constexpr int SHAFT_COUNT = 10;
    enum State : int32_t { FREE, SHOWN, FADING, FINISHED };

    // What one update reads of the world.
    struct View {
        float timeOfDay = 0.0f;   // seconds
        NiVec3 player;            // the player's object in the scene (z = -height)
        float floorHeight = 0.0f; // the floor under the player (a height)
        bool underWater = false;
    };

    struct Shaft {
        State state = FREE;
        float fadeTime = 0.0f;
        float age = 0.0f;
        float lifetime = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        float baseAlpha = 0.25f;
        ObjectRef<NiAVObject> node;
        ObjectRef<NiMaterialProperty> material;
    };

    // The model is kept; its copies hang under a new root under the scene.
    LightShafts(NiAVObject* pkModel, NiNode* pkScene);
    ~LightShafts();
    LightShafts(const LightShafts&) = delete;
    LightShafts& operator=(const LightShafts&) = delete;

    // Removes every shaft and the root from the scene.
    void Free();
    void Update(float fDeltaSeconds, const View& kView);

    // min((1 - |trunc(time) - 43000| / 43000) / 4, depth factor), the depth
    // factor 0 below 100, rising to 0.25 at 200.
    static float BrightnessCap(float fTimeOfDay, float fDepth);

    const Shaft& GetShaft(int i) const { return m_akShafts[i]; }
    float GetCap() const { return m_fCap; }
    NiNode* GetRoot() const { return m_spRoot; }

private:
    void Reset(Shaft& kShaft);
    void Spawn(Shaft& kShaft, const View& kView);
    void Advance(Shaft& kShaft, float fDeltaSeconds, const View& kView);

    ObjectRef<NiAVObject> m_spModel;
    ObjectRef<NiNode> m_spScene;
    ObjectRef<NiNode> m_spRoot;
    float m_fCap = 0.0f;
    std::array<Shaft, SHAFT_COUNT> m_akShafts;
};

// Zone entry, exit and the world frame update (only while the player is
// under water). Nothing on devices with fewer than four simultaneous textures
// or when "shaft.nif" cannot be read.
void LightShaftsLoad();
void LightShaftsFree();
void LightShaftsUpdate(float fDeltaSeconds);
