/*
 * Shows one child by index and, when only the active child is updated, tracks which children have
 * fallen behind. Each such update raises a node-wide stamp and marks the active child with it; a
 * child whose stamp differs is stale. Culling catches up the active child before drawing it, and
 * bound computations that need all the children catch up each one. The last update's time and
 * controller flag are kept for those late updates. With the flag off, updates go straight to the
 * base node and leave the stamps alone.
 */
#include "engine/core/node/ni_switch_node.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSwitchNode, NiNode)
NI_IMPLEMENT_CREATE(NiSwitchNode)

NiSwitchNode::NiSwitchNode() { m_kChildStamps.reserve(1); }

void NiSwitchNode::SetUpdateOnlyActive(bool bOnly)
{
    m_usSwitchFlags = static_cast<uint16_t>(bOnly ? (m_usSwitchFlags | UPDATE_ONLY_ACTIVE)
                                                  : (m_usSwitchFlags & ~UPDATE_ONLY_ACTIVE));
}

NiAVObject* NiSwitchNode::GetActiveChild() const
{
    return m_iIndex >= 0 ? GetChildAt(static_cast<uint32_t>(m_iIndex)) : nullptr;
}

void NiSwitchNode::ChildSetChanged()
{
    m_uiUpdateStamp = 1;
    // New slots start at 0, which differs from the stamp of 1 just set, so their children count as
    // behind.
    m_kChildStamps.resize(GetArrayCount(), 0);
}

void NiSwitchNode::SetStamp(uint32_t uiIndex)
{
    if (uiIndex >= m_kChildStamps.size()) {
        m_kChildStamps.resize(uiIndex + 1, 0);
    }
    m_kChildStamps[uiIndex] = m_uiUpdateStamp;
}

void NiSwitchNode::CheckActiveAfterRemoval()
{
    // Applies when the active slot has been emptied: the index drops to -1 and nothing shows until
    // another is set. Removing some other child leaves the index alone.
    if (m_iIndex >= 0 && !GetActiveChild()) {
        m_iIndex = -1;
    }
}

void NiSwitchNode::AddChild(NiAVObject* pkChild, bool bFirstFree)
{
    NiNode::AddChild(pkChild, bFirstFree);
    ChildSetChanged();
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        // The base class decides which slot the child lands in, so it is found by searching.
        // Clearing its stamp makes the newcomer stale, even in a reused slot that held an older
        // stamp.
        if (GetChildAt(i) == pkChild && i < m_kChildStamps.size()) {
            m_kChildStamps[i] = 0;
        }
    }
}

ObjectRef<NiAVObject> NiSwitchNode::RemoveChildAt(uint32_t uiIndex)
{
    ObjectRef<NiAVObject> spRemoved = NiNode::RemoveChildAt(uiIndex);
    ChildSetChanged();
    // Cleared so that a child placed in this slot later does not pass as up to date.
    if (uiIndex < m_kChildStamps.size()) {
        m_kChildStamps[uiIndex] = 0;
    }
    if (spRemoved) {
        CheckActiveAfterRemoval();
    }
    return spRemoved;
}

ObjectRef<NiAVObject> NiSwitchNode::ReplaceChildAt(uint32_t uiIndex, NiAVObject* pkChild)
{
    ObjectRef<NiAVObject> spOld = NiNode::ReplaceChildAt(uiIndex, pkChild);
    ChildSetChanged();
    // The new child has not been updated by this node, so the old child's stamp must not carry
    // over to it.
    if (uiIndex < m_kChildStamps.size()) {
        m_kChildStamps[uiIndex] = 0;
    }
    if (spOld) {
        CheckActiveAfterRemoval();
    }
    return spOld;
}

void NiSwitchNode::CatchUp(uint32_t uiIndex)
{
    NiAVObject* pkChild = GetChildAt(uiIndex);
    // A child stamped 4 while the node is at 7 gets one update with the latest time, not one for
    // each it missed. A second call before the next update does nothing, since the stamps then
    // agree.
    if (pkChild && GetChildStamp(uiIndex) != m_uiUpdateStamp) {
        SetStamp(uiIndex);
        pkChild->UpdateDown(m_fLastTime, m_bLastRunControllers);
    }
}

void NiSwitchNode::CatchUpChildren()
{
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        CatchUp(i);
    }
}

void NiSwitchNode::UpdateDown(float fTime, bool bRunControllers)
{
    if (!GetUpdateOnlyActive()) {
        NiNode::UpdateDown(fTime, bRunControllers);
        return;
    }
    // These and the stamp are set before ComputeWorldTransform because an override may catch up
    // children from inside it, as NiLODNode does through NiScreenLODData. Set later, they would
    // make those children update with the previous time.
    m_fLastTime = fTime;
    m_bLastRunControllers = bRunControllers;
    ++m_uiUpdateStamp;
    if (bRunControllers) {
        RunOwnControllers(fTime, true);
    }
    ComputeWorldTransform();
    if (NiAVObject* pkChild = GetActiveChild()) {
        pkChild->UpdateDown(fTime, bRunControllers);
        SetStamp(static_cast<uint32_t>(m_iIndex));
        // The bound follows the active child alone, so it must be read after that child's update.
        // With no active child it keeps its former value.
        m_kWorldBound = pkChild->m_kWorldBound;
    }
}

void NiSwitchNode::UpdateActiveSelective(float fTime, bool bRigidOnly)
{
    m_fLastTime = fTime;
    // m_bLastRunControllers is not touched here, so a later catch-up uses the choice made by the
    // last full update.
    ++m_uiUpdateStamp;
    RunOwnControllers(fTime, (GetFlags() & SELECTIVE_PROP_CONTROLLER_MASK) != 0);
    ComputeWorldTransform();
    NiAVObject* pkChild = GetActiveChild();
    if (!pkChild) {
        return;
    }
    if (pkChild->GetFlags() & SELECTIVE_UPDATE_MASK) {
        // Rigid mode passes downwards: once this node is updated as rigid, the child is too,
        // whatever its own rigid flag says.
        if (bRigidOnly || (pkChild->GetFlags() & SELECTIVE_RIGID_MASK)) {
            pkChild->UpdateDownRigid(fTime);
        } else {
            pkChild->UpdateDownSelective(fTime);
        }
    }
    SetStamp(static_cast<uint32_t>(m_iIndex));
    m_kWorldBound = pkChild->m_kWorldBound;
}

void NiSwitchNode::UpdateDownSelective(float fTime)
{
    if (!GetUpdateOnlyActive()) {
        NiNode::UpdateDownSelective(fTime);
        return;
    }
    UpdateActiveSelective(fTime, false);
}

void NiSwitchNode::UpdateDownRigid(float fTime)
{
    if (!GetUpdateOnlyActive()) {
        NiNode::UpdateDownRigid(fTime);
        return;
    }
    UpdateActiveSelective(fTime, true);
}

void NiSwitchNode::RunControllers(float fTime)
{
    if (!GetUpdateOnlyActive()) {
        NiNode::RunControllers(fTime);
        return;
    }
    if (NiAVObject* pkChild = GetActiveChild()) {
        RunOwnControllers(fTime, true);
        pkChild->RunControllers(fTime);
    }
}

void NiSwitchNode::ComputeWorldBound()
{
    if (!GetUpdateOnlyActive()) {
        NiNode::ComputeWorldBound();
        return;
    }
    NiAVObject* pkChild = GetActiveChild();
    // With no active child the bound is reset to a default sphere.
    m_kWorldBound = pkChild ? pkChild->m_kWorldBound : NiSphere();
}

void NiSwitchNode::ComputeModelBound()
{
    if (GetUpdateOnlyActive()) {
        // Stale children are brought up to date before the base class computes the model bound.
        CatchUpChildren();
    }
    NiNode::ComputeModelBound();
}

void NiSwitchNode::AppendVisible(NiCamera& kCamera)
{
    NiAVObject* pkChild = GetActiveChild();
    if (!pkChild) {
        return;
    }
    // The index may have changed since the last update, so the child is caught up before culling
    // uses its world data.
    CatchUp(static_cast<uint32_t>(m_iIndex));
    pkChild->Cull(kCamera);
}

void NiSwitchNode::CopyMembers(NiSwitchNode* pkCopy, NiCopyContext& kContext) const
{
    NiNode::CopyMembers(pkCopy, kContext);
    // Stamps and the last update time are not carried over; the copy keeps its own.
    pkCopy->m_usSwitchFlags = m_usSwitchFlags;
    pkCopy->m_iIndex = m_iIndex;
}

NiObject* NiSwitchNode::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiSwitchNode;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSwitchNode::ReadBody(NiObjectStream& kStream)
{
    NiNode::ReadBody(kStream);
    if (kStream.GetFileVersion() >= NiStreamVersion(10, 0, 1, 2)) {
        kStream.Read(m_usSwitchFlags);
    } else {
        // Older files keep the switch flags in the upper bits of the node's flag word: 0x0100
        // shifts down to 0x0001, which is UPDATE_ONLY_ACTIVE.
        m_usSwitchFlags = static_cast<uint16_t>(GetStreamedFlagWord() >> 8);
    }
    kStream.Read(m_iIndex);
}

void NiSwitchNode::WriteBody(NiObjectStream& kStream) const
{
    NiNode::WriteBody(kStream);
    kStream.Write(m_usSwitchFlags);
    kStream.Write(m_iIndex);
}

bool NiSwitchNode::Matches(const NiObject* pkOther) const
{
    if (!NiNode::Matches(pkOther)) {
        return false;
    }
    const auto* pkSwitch = static_cast<const NiSwitchNode*>(pkOther);
    // Compares the one flag bit in use here rather than the whole flag word, and leaves out stamps
    // and times, which are run-time state.
    return m_iIndex == pkSwitch->m_iIndex && GetUpdateOnlyActive() == pkSwitch->GetUpdateOnlyActive();
}

void NiSwitchNode::Describe(NiTextList& kTexts) const
{
    NiNode::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiSwitchNode"));
    kTexts.Add(NiDescribeInt("m_iIndex", m_iIndex));
    kTexts.Add(NiDescribeBool("m_bUpdateOnlyActive", GetUpdateOnlyActive()));
}
