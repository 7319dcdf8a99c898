#pragma once

#include <cstdint>
#include <vector>

#include "engine/dx9/shader/ni_d3d_pass_plan_inputs.h"
#include "engine/dx9/shader/ni_d3d_shader.h"

class NiAlphaProperty;
class NiBumpMapSlot;
class NiEffectSet;
class NiFogProperty;
class NiTextureEffect;
class NiTextureSlot;

// The fixed-function shader of every geometry without a shader of its own.
// For every draw it builds its passes from the geometry's texturing property,
// the texture effects that reach it, its alpha and fog properties and the
// device's stage limits: one pass when everything fits, otherwise several
// combined by frame-buffer blending. Passes and stages come from the pools, so
// a steady scene allocates nothing. The plain default shader keeps the passes
// it built for the last PLAN_CACHE_SIZE different inputs (see
// NiD3DPassPlanInputs) and puts them back when a draw reads equal inputs, the
// least recently used giving way; shaders derived from it rebuild for every
// draw.
class NiD3DDefaultShader : public NiD3DShader {
public:
    static const NiClassInfo ms_kClassInfo;
    static constexpr uint32_t PLAN_CACHE_SIZE = 32;

    NiD3DDefaultShader();
    ~NiD3DDefaultShader() override;

    const NiClassInfo* GetClassInfo() const override;

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int PreparePipeline(const NiD3DShaderArgs& kArgs) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int FinishPipeline(const NiD3DShaderArgs& kArgs) override;
    // Also forgets the pass under construction and every pass set kept, so
    // that a subclass building its own passes starts from nothing.
    void RemoveAllPasses() override;
    // How many pass sets are kept for later draws (the one in use included).
    uint32_t GetKeptPlanCount() const;

    // Whether stage set-ups let the texture's alpha modulate (set from the
    // drawn geometry's texture-alpha flag for one pass construction).
    static bool GetTextureAlphaModulates() { return ms_bTextureAlphaModulates; }
    // Empties the six effect lists and forgets their set (once per frame).
    void ClearEffectLists();

    uint32_t GetClippedProjLightCount() const { return Count(m_kClippedProjLights); }
    NiTextureEffect* GetClippedProjLight(uint32_t i) const { return Item(m_kClippedProjLights, i); }
    uint32_t GetProjLightCount() const { return Count(m_kProjLights); }
    NiTextureEffect* GetProjLight(uint32_t i) const { return Item(m_kProjLights, i); }
    uint32_t GetClippedProjShadowCount() const { return Count(m_kClippedProjShadows); }
    NiTextureEffect* GetClippedProjShadow(uint32_t i) const { return Item(m_kClippedProjShadows, i); }
    uint32_t GetProjShadowCount() const { return Count(m_kProjShadows); }
    NiTextureEffect* GetProjShadow(uint32_t i) const { return Item(m_kProjShadows, i); }
    uint32_t GetEnvironmentMapCount() const { return Count(m_kEnvironmentMaps); }
    NiTextureEffect* GetEnvironmentMap(uint32_t i) const { return Item(m_kEnvironmentMaps, i); }
    uint32_t GetFogMapCount() const { return Count(m_kFogMaps); }
    NiTextureEffect* GetFogMap(uint32_t i) const { return Item(m_kFogMaps, i); }

protected:
    // Opens a pass (nothing when one is open); passes after the first blend
    // onto the frame with the given factors.
    void OpenPass(uint32_t uiSrcBlend, uint32_t uiDestBlend, bool bReserveBaseStage, bool bFirstStageUsesDiffuse);
    // Closes the open pass, first adding the reserved base stage for the
    // base map's alpha when one is given.
    void ClosePass(NiTextureSlot* pkBaseMap);
    // Appends a pass built elsewhere as closed, so that passes opened later
    // follow it.
    void AddClosedPass(NiD3DRenderPass* pkPass);
    NiD3DStageState* AddTextureStage(NiTextureSlot* pkMap, uint32_t uiTexCoord);
    NiD3DStageState* AddBumpMapStage(NiBumpMapSlot* pkMap, uint32_t uiTexCoord);
    NiD3DStageState* AddTextureEffectStage(NiTextureEffect* pkEffect);
    NiD3DStageState* AddClipPlaneStage(NiTextureEffect* pkEffect);
    // Sorts the set's texture effects into the six lists (only when a
    // different set arrives).
    void SetEffectState(NiEffectSet* pkEffects);
    bool PassBlendEquals(uint32_t uiSrcBlend, uint32_t uiDestBlend) const;
    void AddFogPass(NiFogProperty* pkFog, NiAlphaProperty* pkAlpha, NiTextureSlot* pkBaseMap, uint32_t uiApplyMode);
    int ConstructPipeline(const NiD3DShaderArgs& kArgs);

    bool IsPassOpen() const { return m_spOpenPass.Get() != nullptr; }
    uint32_t GetPassesClosed() const { return m_uiPassesClosed; }
    uint32_t GetStagesLeft() const { return m_uiStagesLeft; }
    uint32_t GetTexturesLeft() const { return m_uiTexturesLeft; }
    bool GetBlendTextureAlpha() const { return m_bBlendTextureAlpha; }

    std::vector<NiTextureEffect*> m_kClippedProjLights;
    std::vector<NiTextureEffect*> m_kProjLights;
    std::vector<NiTextureEffect*> m_kClippedProjShadows;
    std::vector<NiTextureEffect*> m_kProjShadows;
    std::vector<NiTextureEffect*> m_kEnvironmentMaps;
    std::vector<NiTextureEffect*> m_kFogMaps;
    NiEffectSet* m_pkEffectSet = nullptr;
    bool m_bReserveBaseStage = false;
    bool m_bFirstStageUsesDiffuse = false;
    uint32_t m_uiMaxTexCoord = 0;
    uint32_t m_uiStagesLeft = 0;
    uint32_t m_uiTexturesLeft = 0;
    uint32_t m_uiSavedLighting = 0;
    std::vector<uint8_t> m_kPassFog;
    bool m_bBlendTextureAlpha = false;
    uint32_t m_uiBumpOp = 1;
    bool m_bTempArgument = false;
    bool m_bDecalsInFirstPass = true;

private:
    static uint32_t Count(const std::vector<NiTextureEffect*>& kList) { return uint32_t(kList.size()); }
    static NiTextureEffect* Item(const std::vector<NiTextureEffect*>& kList, uint32_t i)
    {
        return i < kList.size() ? kList[i] : nullptr;
    }
    // A new stage at the open pass's next index, or null without room.
    NiD3DStageState* PlaceStage(bool bTexture);
    // The second alpha argument of the next stage (clears the first-stage flag).
    uint32_t SecondAlphaArgument();
    void SetEffectCoordinates(NiD3DStageState* pkStage, NiTextureEffect* pkEffect) const;
    // A draw no passes can be built for: a geometry without buffer data, or
    // no geometry and no property set or no buffer data that can be drawn
    // (a vertex buffer for every stream).
    static bool RefusesDraw(const NiD3DShaderArgs& kArgs);
    // The draw's pass-plan inputs, when the passes built from them may serve
    // a later draw (this class only, valid arguments, no texture effects).
    bool CapturePlanInputs(const NiD3DShaderArgs& kArgs, NiD3DPassPlanInputs& kInputs);

    ObjectRef<NiD3DRenderPass> m_spOpenPass;
    uint32_t m_uiPassesClosed = 0;

    struct BuiltMipFilter {
        NiD3DStageState* m_pkStage = nullptr;
        uint32_t m_uiValue = 0;
        bool m_bSaved = false;
    };
    // A pass set built from these inputs with this result. Its passes sit in
    // the shader's pass list while it is the one in use, here otherwise.
    struct BuiltPlan {
        bool m_bValid = false;
        uint32_t m_uiKey = 0;
        NiD3DPassPlanInputs m_kInputs;
        int m_iResult = 0;
        uint32_t m_uiLastUse = 0;
        uint32_t m_uiPassCount = 0;
        std::vector<ObjectRef<NiD3DRenderPass>> m_kPasses;
        std::vector<BuiltMipFilter> m_kMipFilters;
    };
    // Remembers, or puts back, the mip filters of the built stages: applying
    // a stage with a single-level texture changes its mip filter for its next
    // application, which a rebuilt stage would not have.
    void RememberMipFilters(BuiltPlan& kPlan) const;
    static void RestoreMipFilters(const BuiltPlan& kPlan);
    static constexpr uint32_t NO_PLAN = PLAN_CACHE_SIZE;
    // The kept plan built from the draw's inputs, or NO_PLAN.
    uint32_t FindPlan(uint32_t uiKey) const;
    // Puts the plan in use back among the kept ones (a plan not kept is
    // released) and moves the given one's passes into the pass list.
    void UsePlan(uint32_t uiPlan);
    // The plan to build into: an empty one, else the least recently used,
    // its passes released.
    uint32_t FreePlan();
    static void ReleasePlan(BuiltPlan& kPlan);
    // Releases the passes in the list and every kept plan's.
    void ForgetPlans();
    // Releases the passes in the list and the construction state.
    void ClearPassList();

    BuiltPlan m_akPlans[PLAN_CACHE_SIZE];
    uint32_t m_uiPlanInUse = NO_PLAN;
    uint32_t m_uiPlanClock = 0;
    // The current draw's inputs (kept to spare their set-up per draw).
    NiD3DPassPlanInputs m_kDrawInputs;

    static inline bool ms_bTextureAlphaModulates = false;
};
