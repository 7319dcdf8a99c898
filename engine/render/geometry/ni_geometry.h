#pragma once

#include <cstdint>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_av_object.h"

class NiEffectSet;
class NiGeometryData;
class NiPropertySet;
class NiRenderer;
class NiShader;
class NiSkinInstance;

// The drawable leaf of the scene graph: shared vertex data, an optional skin
// and shader, and the property and effect state pushed down the tree.
class NiGeometry : public NiAVObject {
    NI_DECLARE_CLASS(NiGeometry);

public:
    NiGeometry();
    explicit NiGeometry(NiGeometryData* pkData);
    ~NiGeometry() override;

    virtual void DeformSkin(const NiVec3* pkBindPositions, const NiVec3* pkBindNormals,
                            uint32_t uiVertices, NiVec3* pkPositions, NiVec3* pkNormals,
                            NiVec3* pkBinormals, NiVec3* pkTangents, uint32_t uiStride);
    virtual void DrawNow(NiRenderer* pkRenderer) = 0;
    virtual void SetData(NiGeometryData* pkData);
    virtual void ComputeNormals();
    virtual void ChooseConsistency(bool bHardwareSkinning);

    NiGeometryData* GetModelData() const { return m_spModelData; }
    NiSkinInstance* GetSkinInstance() const { return m_spSkinInstance; }
    void SetSkinInstance(NiSkinInstance* pkSkin);
    NiShader* GetShader() const { return m_spShader; }
    void SetShader(NiShader* pkShader);
    NiPropertySet* GetPropertyState() const { return m_spPropertyState; }
    NiEffectSet* GetEffectState() const { return m_spEffectState; }
    uint32_t GetPlaneMask() const { return m_uiPlaneMask; }
    bool GetDefaultShaderFlag() const { return m_bDefaultShader; }
    void SetDefaultShaderFlag(bool bFlag) { m_bDefaultShader = bFlag; }
    // A word the game sets per geometry and its shaders read during a draw
    // (a tint colour, atlas cells ...); 1 until set.
    uint32_t GetShaderParameter() const { return m_uiShaderParameter; }
    void SetShaderParameter(uint32_t uiValue) { m_uiShaderParameter = uiValue; }

    // The default-shader flag of geometry made from now on.
    static void SetDefaultShaderDefault(bool bFlag) { ms_bDefaultShaderDefault = bFlag; }
    // Whether a shader name the registry cannot resolve drops the placeholder.
    static void SetDropUnresolvedShaders(bool bDrop) { ms_bDropUnresolvedShaders = bDrop; }

    void PushPropertyState(NiPropertySet* pkSet) override;
    void PushEffectState(NiEffectSet* pkSet) override;
    void ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms, bool& bRigid) override;
    void AppendVisible(NiCamera& kCamera) override;
    void DropRendererData(NiRenderer* pkRenderer) override;
    void ComputeWorldBound() override;
    void BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative) override;

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void AfterLinks(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;

protected:
    // The class its data must be a kind of.
    virtual const NiClassInfo* DataRecord() const;
    // Hands the geometry's state to the renderer before a draw.
    void PrepareDraw(NiRenderer* pkRenderer);
    void CopyMembers(NiGeometry* pkCopy, NiCopyContext& kContext) const;

private:
    static bool ms_bDefaultShaderDefault;
    static bool ms_bDropUnresolvedShaders;

    bool m_bDefaultShader;
    ObjectRef<NiPropertySet> m_spPropertyState;
    ObjectRef<NiEffectSet> m_spEffectState;
    ObjectRef<NiGeometryData> m_spModelData;
    ObjectRef<NiSkinInstance> m_spSkinInstance;
    uint32_t m_uiPlaneMask = 63;
    uint32_t m_uiShaderParameter = 1;
    ObjectRef<NiShader> m_spShader;
};
