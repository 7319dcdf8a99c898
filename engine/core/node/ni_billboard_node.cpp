/*
 * Turns a node towards the camera just before its visible contents are gathered. The update
 * methods remember the time and controller flag and widen the bound to suit any rotation.
 * AppendVisible then calls FaceCamera, which rebuilds the world transform for the current mode and
 * updates the children with the remembered values. The mode shares a flag field that is streamed,
 * with older files needing conversion.
 */
#include "engine/core/node/ni_billboard_node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"

NI_IMPLEMENT_CLASS(NiBillboardNode, NiNode)
NI_IMPLEMENT_CREATE(NiBillboardNode)

namespace {

// Indexed by mode value, so the order must match the numbering of the modes.
const char* const kModeNames[] = {"ALWAYS_FACE_CAMERA", "ROTATE_ABOUT_UP", "RIGID_FACE_CAMERA",
                                  "ALWAYS_FACE_CENTER", "RIGID_FACE_CENTER"};

struct Facing {
    NiVec3 m_kBack;
    NiVec3 m_kUp;
    NiVec3 m_kRight;
};

// The camera's axes turned so that the back vector points from the node to
// the camera; false when the camera sits on the node.
bool CentreFacing(const NiCamera& kCamera, const NiVec3& kNode, Facing& kFacing)
{
    NiVec3 kToCamera = kCamera.GetWorldLocation() - kNode;
    // Closer than about 0.03 units the direction is unreliable; kFacing is then left untouched.
    if (kToCamera.SqrLength() < 0.001f) {
        return false;
    }
    kToCamera.Unitize();
    kFacing = {-kCamera.GetWorldDirection(), kCamera.GetWorldUpVector(), kCamera.GetWorldRightVector()};
    const float fDot = kToCamera.Dot(kFacing.m_kBack);
    // When the camera already looks almost straight at the node, the cross product below would be
    // too short to give an axis.
    if (fDot >= 0.999999f) {
        return true;
    }
    const NiVec3 kAxis = kToCamera.UnitCross(kFacing.m_kBack);
    NiMat3x3 kTurn;
    kTurn.SetAxisAngle(std::acos(std::clamp(fDot, -1.0f, 1.0f)), kAxis.x, kAxis.y, kAxis.z);
    // Up and right take the same turn that brings the back vector onto kToCamera, so the three
    // axes stay perpendicular.
    kFacing = {kToCamera, kTurn.Apply(kFacing.m_kUp), kTurn.Apply(kFacing.m_kRight)};
    return true;
}

}  // namespace

void NiBillboardNode::SetMode(FaceMode eMode)
{
    // Only the low three bits hold the mode; the others are preserved.
    m_usBillboardFlags = static_cast<uint16_t>((m_usBillboardFlags & ~0x7) | (eMode & 0x7));
}

void NiBillboardNode::UpdateDown(float fTime, bool bRunControllers)
{
    m_fLastTime = fTime;
    m_bLastRunControllers = bRunControllers;
    NiNode::UpdateDown(fTime, bRunControllers);
    ComputeWorldBound();
}

void NiBillboardNode::UpdateDownSelective(float fTime)
{
    // The controller flag isn't touched here, so FaceCamera goes on using the one from the last
    // UpdateDown.
    m_fLastTime = fTime;
    NiNode::UpdateDownSelective(fTime);
    ComputeWorldBound();
}

void NiBillboardNode::UpdateDownRigid(float fTime)
{
    m_fLastTime = fTime;
    NiNode::UpdateDownRigid(fTime);
    ComputeWorldBound();
}

void NiBillboardNode::ComputeWorldBound()
{
    if (GetChildCount() == 0) {
        return;
    }
    // Centred on the node, the sphere holds its contents whichever way they turn. A bound of
    // radius 2 centred 3 units away becomes radius 5. The radius must be updated first, while the
    // old centre is still there.
    m_kWorldBound.m_fRadius += (m_kWorldBound.m_kCenter - m_worldTranslate).Length();
    m_kWorldBound.m_kCenter = m_worldTranslate;
}

void NiBillboardNode::FaceCamera(const NiCamera& kCamera)
{
    NiXform kParent;
    if (NiNode* pkParent = GetParent()) {
        kParent = pkParent->GetWorldTransform();
    }
    // Starts again from the parent and local transforms, because the stored world rotation still
    // contains the previous facing.
    const NiXform kWorld = kParent.Compose(GetLocalTransform());
    const NiMat3x3& W = kWorld.m_kRotate;
    float fScale = kWorld.m_fScale;
    const NiVec3& kNode = kWorld.m_kTranslate;
    NiMat3x3 M;
    Facing kFacing{-kCamera.GetWorldDirection(), kCamera.GetWorldUpVector(), kCamera.GetWorldRightVector()};
    switch (GetMode()) {
    case ALWAYS_FACE_CAMERA:
    case ALWAYS_FACE_CENTER: {
        if (GetMode() == ALWAYS_FACE_CENTER && !CentreFacing(kCamera, kNode, kFacing)) {
            break;
        }
        // The camera axes are brought into the node's own space, since M is applied before W.
        const NiVec3 a = W.TransposeApply(kFacing.m_kBack);
        const NiVec3 u = W.TransposeApply(kFacing.m_kUp);
        const NiVec3 r = W.TransposeApply(kFacing.m_kRight);
        const float L = std::sqrt(r.y * r.y + u.y * u.y);
        if (L > 0.000001f) {
            // Rolls about the view axis until the right column has no y part, keeping the node's
            // up direction upright on screen. With r.y = 0.6 and u.y = 0.8, c is 0.8 and k is
            // -0.6, so right gets y = 0 and up gets y = 1.
            const float c = u.y / L, k = -r.y / L;
            M.SetColumns(r * c + u * k, u * c - r * k, a);
        } else {
            // Here the node's y axis points along the view, so no roll is preferable and a fixed
            // one is used.
            M.SetColumns(-r, -u, a);
        }
        break;
    }
    case ROTATE_ABOUT_UP: {
        const NiVec3 v = W.TransposeApply(kCamera.GetWorldLocation() - kNode) / fScale;
        const float L = std::sqrt(v.x * v.x + v.z * v.z);
        if (L >= 1e-12f) {
            // Turns about the node's y axis only, ignoring the camera's height: v = (3,5,4) gives
            // L = 5 and sends the z axis to (0.6, 0, 0.8). With the camera on that axis, M keeps
            // its initial value.
            M = NiMat3x3(v.z / L, 0, v.x / L, 0, 1, 0, -v.x / L, 0, v.z / L);
        }
        break;
    }
    case RIGID_FACE_CAMERA:
    case RIGID_FACE_CENTER:
        if (GetMode() == RIGID_FACE_CAMERA) {
            // This replaces the node's scale: 1 up to 320 units away, 1.5 at 480, and 2 from 640
            // on.
            fScale = std::clamp((kNode - kCamera.GetWorldLocation()).Length() * 0.003125f, 1.0f, 2.0f);
        } else if (!CentreFacing(kCamera, kNode, kFacing)) {
            break;
        }
        M.SetColumns(W.TransposeApply(kFacing.m_kRight), W.TransposeApply(kFacing.m_kUp),
                     W.TransposeApply(kFacing.m_kBack));
        break;
    }
    m_worldRotate = W.Times(M);
    m_worldTranslate = kNode;
    m_worldScale = fScale;
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            // The children still follow the old world transform, so they are updated again before
            // being gathered.
            pkChild->UpdateDown(m_fLastTime, m_bLastRunControllers);
        }
    }
}

void NiBillboardNode::AppendVisible(NiCamera& kCamera)
{
    // Must precede the base call, so that the children are gathered in their turned positions.
    FaceCamera(kCamera);
    NiNode::AppendVisible(kCamera);
}

NiObject* NiBillboardNode::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiBillboardNode;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_usBillboardFlags = m_usBillboardFlags;
    return pkCopy;
}

void NiBillboardNode::ReadBody(NiObjectStream& kStream)
{
    NiNode::ReadBody(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion >= NiStreamVersion(10, 0, 1, 2)) {
        kStream.Read(m_usBillboardFlags);
        return;
    }
    uint32_t uiWord = GetStreamedFlagWord();
    if (uiVersion < NiStreamVersion(4, 2, 0, 3)) {
        // In the oldest layout the top three bits sit one place lower, so they move up and bit 13
        // is cleared. A word of 0x2300 becomes 0x4300, and the flags end up as 0x43, mode 3.
        uiWord = ((uiWord & 0xE000u) << 1) | (uiWord & 0x1FFFu);
    }
    m_usBillboardFlags = static_cast<uint16_t>((uiWord >> 8) & 0xFF);
}

void NiBillboardNode::WriteBody(NiObjectStream& kStream) const
{
    NiNode::WriteBody(kStream);
    kStream.Write(m_usBillboardFlags);
}

bool NiBillboardNode::Matches(const NiObject* pkOther) const
{
    // Only the mode is compared; differences in the other flag bits don't count.
    return NiNode::Matches(pkOther) && GetMode() == static_cast<const NiBillboardNode*>(pkOther)->GetMode();
}

void NiBillboardNode::Describe(NiTextList& kTexts) const
{
    NiNode::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiBillboardNode"));
    const uint16_t usMode = GetMode();
    // Three bits can hold 5 to 7, which have no name in the table.
    kTexts.Add(NiDescribeText("m_eMode", usMode < 5 ? kModeNames[usMode] : "UNKNOWN"));
}
