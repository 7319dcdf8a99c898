#pragma once

#include <cstdint>

#include "engine/core/container/ni_hash_map.h"
#include "engine/core/container/ni_ptr_list.h"
#include "engine/core/object/ni_counted_object.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiDX9RenderState;
class NiDynamicEffect;
class NiEffectSet;
class NiLight;
class NiTexturingProperty;
class NiVertexColorProperty;

// Turns the engine's dynamic lights into fixed-function device lights and sets
// the lighting states of each drawn object.
class NiDX9LightManager : public NiCountedObject {
public:
    // A light's device record: the light, the revision it was built from and
    // the device light index.
    struct LightRecord {
        D3DLIGHT9 m_kLight{};
        uint32_t m_uiRevision = 0;
        uint32_t m_uiIndex = 0;
    };

    NiDX9LightManager(NiDX9RenderState* pkRenderState, IDirect3DDevice9* pkDevice);
    ~NiDX9LightManager() override;

    void SetState(const NiEffectSet* pkEffects, const NiTexturingProperty* pkTexturing,
                  const NiVertexColorProperty* pkVertexColors);
    // Disables the lights enabled for the previous object.
    void BeginFrame();
    void RemoveLight(NiDynamicEffect* pkLight);
    // Lighting states back to their defaults (creation, after a device reset).
    void Reset();
    // Frees every light record before a device reset.
    void ReleaseForReset();

    // The texturing apply mode of the current object.
    uint32_t GetApplyMode() const { return m_uiApplyMode; }
    bool GetLightingOn() const { return m_bLightingOn; }
    uint32_t GetEnabledCount() const { return m_kEnabled.GetSize(); }

    // The device light of an engine light, as built from it.
    static D3DLIGHT9 BuildLight(const NiLight& kLight);

private:
    void FillLights();
    void DisableEnabled();

    NiDX9RenderState* m_pkRenderState;
    NiD3DRef<IDirect3DDevice9> m_spDevice;
    NiHashMap<NiLight*, LightRecord*> m_kRecords{37};
    NiPtrList<NiLight> m_kEnabled;
    const NiEffectSet* m_pkLastEffects = nullptr;
    bool m_bLastLightingOn = false;
    bool m_bHaveLast = false;
    bool m_bLightingOn = false;
    uint32_t m_uiLastSource = 0;
    uint32_t m_uiApplyMode = 0;
};
