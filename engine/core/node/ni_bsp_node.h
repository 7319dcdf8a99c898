#pragma once

#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/scene/ni_node.h"

// Splits space by a plane; its two children are culled in an order that
// depends on the camera's side of the plane.
class NiBSPNode : public NiNode {
    NI_DECLARE_CLASS(NiBSPNode);
    NI_DECLARE_CREATE;

public:
    NiBSPNode() : NiNode(2) {}
    ~NiBSPNode() override = default;

    const NiPlaneEq& GetModelPlane() const { return m_kModelPlane; }
    void SetModelPlane(const NiPlaneEq& kPlane) { m_kModelPlane = kPlane; }
    const NiPlaneEq& GetWorldPlane() const { return m_kWorldPlane; }

    void ComputeWorldTransform() override;
    void AppendVisible(NiCamera& kCamera) override;
    void BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    NiPlaneEq m_kModelPlane;
    NiPlaneEq m_kWorldPlane;
};
