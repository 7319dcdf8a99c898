/*
 * Chooses which child to show at cull time, then lets the switch node draw it. The transform
 * update passes the node to its level data, which caches world-space values; culling later asks
 * that data for a level, so the update must run first. The data may be absent, in which case the
 * index stays under the owner's control.
 */
#include "engine/core/node/ni_lod_node.h"

#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiLODNode, NiSwitchNode)
NI_IMPLEMENT_CREATE(NiLODNode)

namespace {
// From this version on the level data is a linked object; older files hold a list of ranges inside
// the node's own block.
constexpr uint32_t kLinkedDataVersion = NiStreamVersion(10, 0, 1, 12);
}

NiLODNode::NiLODNode() { m_iIndex = 0; }

void NiLODNode::AppendVisible(NiCamera& kCamera)
{
    if (m_bLODActive && m_spLODData) {
        m_iIndex = m_spLODData->GetLODLevel(kCamera, *this);
        // An imposed detail replaces the camera's choice, even when that choice was -1.
        if (NiLODData::GetForcedDetail() >= 0) {
            m_iIndex = m_spLODData->LevelForDetail(NiLODData::GetForcedDetail());
        }
    }
    // Steps down to the nearest filled slot: level 3 with slots 2 and 3 empty draws child 1.
    // Reaching -1 draws nothing.
    while (m_iIndex >= 0 && !GetActiveChild()) {
        --m_iIndex;
    }
    NiSwitchNode::AppendVisible(kCamera);
}

void NiLODNode::ComputeWorldTransform()
{
    // The base call comes first because the level data reads the world transform it computes.
    NiAVObject::ComputeWorldTransform();
    if (m_spLODData) {
        m_spLODData->UpdateWorldData(*this);
    }
}

NiObject* NiLODNode::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiLODNode;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_bLODActive = m_bLODActive;
    // The copy gets level data of its own, since that object caches world values belonging to one
    // node.
    if (m_spLODData) {
        pkCopy->m_spLODData = m_spLODData->Duplicate();
    }
    return pkCopy;
}

void NiLODNode::ReadBody(NiObjectStream& kStream)
{
    NiSwitchNode::ReadBody(kStream);
    if (kStream.GetFileVersion() >= kLinkedDataVersion) {
        kStream.ReadLink();
        return;
    }
    auto* pkRanges = new NiRangeLODData;
    m_spLODData = pkRanges;
    pkRanges->ReadRanges(kStream);
}

void NiLODNode::ResolveLinks(NiObjectStream& kStream)
{
    NiSwitchNode::ResolveLinks(kStream);
    // This must be the same version test as in ReadBody: for older files no link was read there,
    // and the ranges are already in place.
    if (kStream.GetFileVersion() < kLinkedDataVersion) {
        return;
    }
    m_spLODData = kStream.NextLinkedAs<NiLODData>("a level-of-detail link names an object of another class");
}

bool NiLODNode::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiSwitchNode::EnlistLinked(kStream)) {
        return false;
    }
    if (m_spLODData) {
        m_spLODData->EnlistLinked(kStream);
    }
    return true;
}

void NiLODNode::WriteBody(NiObjectStream& kStream) const
{
    NiSwitchNode::WriteBody(kStream);
    kStream.WriteLink(m_spLODData);
}

bool NiLODNode::Matches(const NiObject* pkOther) const
{
    if (!NiSwitchNode::Matches(pkOther)) {
        return false;
    }
    return NiObjectsMatch(m_spLODData, static_cast<const NiLODNode*>(pkOther)->m_spLODData);
}

void NiLODNode::Describe(NiTextList& kTexts) const
{
    NiSwitchNode::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiLODNode"));
    if (m_spLODData) {
        m_spLODData->Describe(kTexts);
    } else {
        kTexts.Add(NiDescribeText("NULL LOD Data", nullptr));
    }
}
