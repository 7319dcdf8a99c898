// The node's update, bound, search and state-push passes over its children.

#include "engine/core/scene/ni_node.h"

#include "engine/core/property/ni_property_set.h"
#include "engine/core/light/ni_effect_set.h"

// Grows the node's bound by one child's. A child of radius zero has no extent and is passed over,
// so its centre does not count. Callers reset only the radius, so the first real bound must be
// copied rather than merged with the old centre; they set bFirst to true before their loop.
void NiNode::MergeChildBound(const NiAVObject& kChild, bool& bFirst)
{
    if (kChild.m_kWorldBound.m_fRadius == 0.0f) {
        return;
    }
    if (bFirst) {
        m_kWorldBound = kChild.m_kWorldBound;
        bFirst = false;
    } else {
        m_kWorldBound.Merge(kChild.m_kWorldBound);
    }
}

// Controllers run first because they may change the local transform, then the world transform is
// computed, and then the children build on it. Bounds come back up as each child finishes. A node
// without bounded children ends with radius zero.
void NiNode::UpdateDown(float fTime, bool bRunControllers)
{
    if (bRunControllers) {
        RunOwnControllers(fTime, true);
    }
    ComputeWorldTransform();
    m_kWorldBound.m_fRadius = 0.0f;
    bool bFirst = true;
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            pkChild->UpdateDown(fTime, bRunControllers);
            MergeChildBound(*pkChild, bFirst);
        }
    }
}

// Does only the work that the flags set by ComputeSelectiveFlags ask for, so those flags must be
// current.
void NiNode::UpdateDownSelective(float fTime)
{
    RunOwnControllers(fTime, (GetFlags() & SELECTIVE_PROP_CONTROLLER_MASK) != 0);
    if (GetFlags() & SELECTIVE_XFORMS_MASK) {
        ComputeWorldTransform();
    }
    m_kWorldBound.m_fRadius = 0.0f;
    bool bFirst = true;
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = GetChildAt(i);
        if (!pkChild) {
            continue;
        }
        if (pkChild->GetFlags() & SELECTIVE_UPDATE_MASK) {
            // A rigid child can carry its stored bound along instead of merging it anew from its
            // own children.
            if (pkChild->GetFlags() & SELECTIVE_RIGID_MASK) {
                pkChild->UpdateDownRigid(fTime);
            } else {
                pkChild->UpdateDownSelective(fTime);
            }
        }
        // Children that were not updated are merged too, since the node's bound is rebuilt from
        // nothing.
        MergeChildBound(*pkChild, bFirst);
    }
}

// Serves subtrees whose parts keep still relative to this node. The bound is the stored model
// bound moved by the new world transform, so ComputeModelBound must have run before. Children need
// no rigid test, because one that is not rigid would have cleared this node's flag.
void NiNode::UpdateDownRigid(float fTime)
{
    RunOwnControllers(fTime, (GetFlags() & SELECTIVE_PROP_CONTROLLER_MASK) != 0);
    if (GetFlags() & SELECTIVE_XFORMS_MASK) {
        ComputeWorldTransform();
        m_kWorldBound.Transform(m_kModelBound, GetWorldTransform());
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = GetChildAt(i);
        if (pkChild && (pkChild->GetFlags() & SELECTIVE_UPDATE_MASK)) {
            pkChild->UpdateDownRigid(fTime);
        }
    }
}

// Stores the world bound in the node's own space, for UpdateDownRigid. World bound and world
// transform must both be up to date.
void NiNode::ComputeModelBound()
{
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            pkChild->ComputeModelBound();
        }
    }
    NiXform kInverse;
    GetWorldTransform().Invert(kInverse);
    // With a world translation of 10 along x and no rotation or scale, a bound centred at x = 12
    // is stored at x = 2; after a move to 20 the rigid update puts it at 22.
    m_kModelBound.Transform(m_kWorldBound, kInverse);
}

// Merges the children's bounds as they stand, without descending. A change deeper down must
// therefore be worked upwards, as PropagateBoundUp does.
void NiNode::ComputeWorldBound()
{
    m_kWorldBound.m_fRadius = 0.0f;
    bool bFirst = true;
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            MergeChildBound(*pkChild, bFirst);
        }
    }
}

void NiNode::RunControllers(float fTime)
{
    RunOwnControllers(fTime, true);
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            pkChild->RunControllers(fTime);
        }
    }
}

// Sets the selective flags of the whole subtree. bSelectiveTransforms travels down, while
// bSelectiveUpdate and bRigid come back up. If only a child node has a transform controller, its
// parent gets the update flag but neither the transform nor the rigid flag.
void NiNode::ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms, bool& bRigid)
{
    const bool bTransformController = HasTransformController();
    // Once an ancestor moves, every node below it needs a new world transform, so a true value is
    // passed on unchanged.
    if (!bSelectiveTransforms) {
        bSelectiveTransforms = bTransformController;
    }
    bSelectiveUpdate = bSelectiveTransforms;
    bRigid = true;
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = GetChildAt(i);
        if (!pkChild) {
            continue;
        }
        bool bChildSelective = false;
        bool bChildRigid = true;
        pkChild->ComputeSelectiveFlags(bChildSelective, bSelectiveTransforms, bChildRigid);
        if (bChildSelective) {
            bSelectiveUpdate = true;
        }
        if (!bChildRigid) {
            bRigid = false;
        }
    }
    const bool bPropertyControllers = HasPropertyControllers();
    if (bPropertyControllers || GetControllers()) {
        bSelectiveUpdate = true;
    }
    uint16_t usFlags = static_cast<uint16_t>(
        GetFlags() & ~(SELECTIVE_UPDATE_MASK | SELECTIVE_XFORMS_MASK |
                       SELECTIVE_PROP_CONTROLLER_MASK | SELECTIVE_RIGID_MASK));
    if (bSelectiveUpdate) {
        usFlags |= SELECTIVE_UPDATE_MASK;
    }
    if (bSelectiveTransforms) {
        usFlags |= SELECTIVE_XFORMS_MASK;
    }
    if (bPropertyControllers) {
        usFlags |= SELECTIVE_PROP_CONTROLLER_MASK;
    }
    if (bRigid) {
        usFlags |= SELECTIVE_RIGID_MASK;
    }
    SetFlags(usFlags);
    // The flag stored above tells whether the children keep still relative to this node. The
    // answer to the parent also covers this node's own motion, so it is cleared only after the
    // flag is stored.
    if (bTransformController) {
        bRigid = false;
    }
}

void NiNode::AppendVisible(NiCamera& kCamera)
{
    if (m_kWorldBound.m_fRadius == 0.0f) {
        return;
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            pkChild->Cull(kCamera);
        }
    }
}

// Searches depth first, the node itself before its children in slot order, so the first of several
// equal names wins.
NiAVObject* NiNode::FindByName(const char* pcName)
{
    if (NiAVObject* pkFound = NiAVObject::FindByName(pcName)) {
        return pkFound;
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = GetChildAt(i);
        if (NiAVObject* pkFound = pkChild ? pkChild->FindByName(pcName) : nullptr) {
            return pkFound;
        }
    }
    return nullptr;
}

void NiNode::BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative)
{
    NiMat3x3 kChildRotate;
    NiVec3 kChildTranslate;
    BakeInModelSpace(kRotate, kTranslate, bRelative, kChildRotate, kChildTranslate);
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            // Children get the converted values with bRelative true, whatever this node was given.
            pkChild->BakeTransform(kChildRotate, kChildTranslate, true);
        }
    }
}

void NiNode::PushPropertyState(NiPropertySet* pkSet)
{
    // The reference keeps the set alive until the last child has received it.
    const ObjectRef<NiPropertySet> spOwn = ApplyProperties(pkSet, true);
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            pkChild->PushPropertyState(spOwn);
        }
    }
}

void NiNode::PushEffectState(NiEffectSet* pkSet)
{
    // Each child is handed the same set, made of the parent's state with this node's effects laid
    // over it.
    const ObjectRef<NiEffectSet> spOwn = ApplyEffects(pkSet, true);
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            pkChild->PushEffectState(spOwn);
        }
    }
}
