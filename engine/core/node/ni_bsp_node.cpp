/*
 * Draws two subtrees in an order set by which side of a plane the camera is on. Each world
 * transform update carries the model-space plane into world space, and culling tests the camera
 * against that result, so a transform update has to come before drawing. Copying and streaming
 * carry the model plane.
 */
#include "engine/core/node/ni_bsp_node.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"

NI_IMPLEMENT_CLASS(NiBSPNode, NiNode)
NI_IMPLEMENT_CREATE(NiBSPNode)

void NiBSPNode::ComputeWorldTransform()
{
    NiAVObject::ComputeWorldTransform();
    m_kWorldPlane.Transform(m_kModelPlane, GetWorldTransform());
}

void NiBSPNode::AppendVisible(NiCamera& kCamera)
{
    float fSide = m_kWorldPlane.m_kNormal.Dot(kCamera.GetWorldLocation()) - m_kWorldPlane.m_fConstant;
    if (fSide == 0.0f) {
        fSide = m_kWorldPlane.m_kNormal.Dot(kCamera.GetWorldDirection()) - m_kWorldPlane.m_fConstant;
    }
    // A negative side gives uiFirst = 1, so child 1 is culled before child 0; otherwise the order
    // is 0, then 1. Both slots are visited either way, and an empty one is skipped.
    const uint32_t uiFirst = fSide < 0.0f ? 1 : 0;
    for (uint32_t uiChild : {uiFirst, 1u - uiFirst}) {
        if (NiAVObject* pkChild = GetChildAt(uiChild)) {
            pkChild->Cull(kCamera);
        }
    }
}

void NiBSPNode::BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative)
{
    NiMat3x3 kPlaneRotate;
    NiVec3 kPlaneTranslate;
    BakeInModelSpace(kRotate, kTranslate, bRelative, kPlaneRotate, kPlaneTranslate);
    NiMat3x3 kInverse;
    kPlaneRotate.Invert(kInverse);
    // Points on the plane satisfy normal · x = constant, so the normal goes through the inverse
    // transpose. The constant then uses the new normal, which is why this line comes first: normal
    // (0,0,1) with constant 2, moved by (0,0,3) without rotation, gives constant 5.
    m_kModelPlane.m_kNormal = kInverse.TransposeApply(m_kModelPlane.m_kNormal);
    m_kModelPlane.m_fConstant += m_kModelPlane.m_kNormal.Dot(kPlaneTranslate);
    NiNode::BakeTransform(kRotate, kTranslate, bRelative);
}

NiObject* NiBSPNode::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiBSPNode;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_kModelPlane = m_kModelPlane;
    return pkCopy;
}

void NiBSPNode::ReadBody(NiObjectStream& kStream)
{
    NiNode::ReadBody(kStream);
    m_kModelPlane.Read(kStream);
}

void NiBSPNode::WriteBody(NiObjectStream& kStream) const
{
    NiNode::WriteBody(kStream);
    m_kModelPlane.Write(kStream);
}

bool NiBSPNode::Matches(const NiObject* pkOther) const
{
    return NiNode::Matches(pkOther) && m_kModelPlane.Equals(static_cast<const NiBSPNode*>(pkOther)->m_kModelPlane);
}

void NiBSPNode::Describe(NiTextList& kTexts) const
{
    NiNode::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiBSPNode"));
    kTexts.Add(m_kModelPlane.Describe());
    kTexts.Add(m_kWorldPlane.Describe());
}
