/*
 * Declares the working multi-pass shader that sits on the do-nothing pipeline interface. Passes
 * are added first; a draw then starts with FirstPass, which gives the pass count, and steps with
 * NextPass, which gives the passes left, while the step methods act on the pass that is current at
 * that moment. The current index, the current-pass reference and the count are state shared by all
 * those calls, so one shader object can be part-way through only one draw at a time.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"

class NiD3DStateBlock;

// The shader base nearly every shader uses: an ordered list of passes, an
// optional vertex layout, shader-wide render states and constant maps; the
// pipeline delegates to the current pass.
class NiD3DShader : public NiD3DShaderInterface {
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DShader();
    ~NiD3DShader() override;

    const NiClassInfo* GetClassInfo() const override;

    // False for a null renderer.
    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int PreparePipeline(const NiD3DShaderArgs& kArgs) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupPass(const NiD3DShaderArgs& kArgs) override;
    int SetupTransforms(const NiD3DShaderArgs& kArgs) override;
    int SetupShaderPrograms(const NiD3DShaderArgs& kArgs) override;
    NiDX9GeometryBufferData* PackGeometryBuffers(const NiD3DShaderArgs& kArgs) override;
    int FinishPipeline(const NiD3DShaderArgs& kArgs) override;
    uint32_t FirstPass() override;
    uint32_t NextPass() override;
    NiDX9VertexLayout* GetVertexLayout() const override;
    void SetVertexLayout(NiDX9VertexLayout* pkLayout) override;
    void HandleDeviceLost() override;
    void HandleDeviceReset() override;
    virtual void RemoveAllPasses();

    // Appends a pass (counted).
    void AddPass(NiD3DRenderPass* pkPass);
    uint32_t GetPassCount() const { return m_uiPassCount; }
    NiD3DRenderPass* GetPass(uint32_t uiIndex) const
    {
        // The bound is m_uiPassCount, not the vector's own size, so the count must never exceed
        // the number of stored entries. With a count of 2, indices 0 and 1 give passes and index 2
        // gives null.
        return uiIndex < m_uiPassCount ? m_kPasses[uiIndex].Get() : nullptr;
    }
    uint32_t GetCurrentPassIndex() const { return m_uiCurrentPass; }
    NiD3DRenderPass* GetCurrentPass() const { return m_spCurrentPass; }

    bool GetUsesNiRenderState() const { return m_bUsesNiRenderState; }
    void SetUsesNiRenderState(bool bUses) { m_bUsesNiRenderState = bUses; }
    bool GetUsesNiLightState() const { return m_bUsesNiLightState; }
    void SetUsesNiLightState(bool bUses) { m_bUsesNiLightState = bUses; }
    // The shader-wide render-state group, made on first use.
    NiD3DStateBlock* GetRenderStateGroup();
    NiD3DShaderConstantMap* GetPixelConstantMap() const { return m_spPixelConstantMap; }
    void SetPixelConstantMap(NiD3DShaderConstantMap* pkMap) { m_spPixelConstantMap = pkMap; }
    NiD3DShaderConstantMap* GetVertexConstantMap() const { return m_spVertexConstantMap; }
    void SetVertexConstantMap(NiD3DShaderConstantMap* pkMap) { m_spVertexConstantMap = pkMap; }

protected:
    bool m_bUsesNiRenderState = false;
    bool m_bUsesNiLightState = false;
    ObjectRef<NiDX9VertexLayout> m_spVertexLayout;
    // A raw pointer among counted references: nothing releases it automatically, and null means
    // the group has not been made yet.
    NiD3DStateBlock* m_pkRenderStateGroup = nullptr;
    ObjectRef<NiD3DShaderConstantMap> m_spPixelConstantMap;
    ObjectRef<NiD3DShaderConstantMap> m_spVertexConstantMap;
    // Index and m_spCurrentPass describe the same position, so code that moves one must move the
    // other.
    uint32_t m_uiCurrentPass = 0;
    uint32_t m_uiPassCount = 0;
    ObjectRef<NiD3DRenderPass> m_spCurrentPass;
    std::vector<ObjectRef<NiD3DRenderPass>> m_kPasses;
};
