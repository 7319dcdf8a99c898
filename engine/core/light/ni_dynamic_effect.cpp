/*
 * Keeps the two-way ties between an effect and scene nodes: nodes that carry it and nodes exempt
 * from it. Changes go through the add and remove methods, which update the list here and then tell
 * the node, so that both sides agree. The exempt nodes are also saved; loading reads their links
 * in ReadBody and turns them into list entries in ResolveLinks.
 */
#include "engine/core/light/ni_dynamic_effect.h"

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiDynamicEffect, NiAVObject)

uint32_t NiDynamicEffect::ms_uiNextIndex = 1;

// Indices start at 1 and go up by one per effect built; NiEffectSet sorts by them and takes an
// equal index for the same effect.
NiDynamicEffect::NiDynamicEffect() : m_uiIndex(ms_uiNextIndex++) {}

NiDynamicEffect::~NiDynamicEffect()
{
    ClearAffectedNodes();
    ClearUnaffectedNodes();
}

void NiDynamicEffect::AddAffectedNode(NiNode* pkNode)
{
    if (!pkNode || m_kAffected.Contains(pkNode)) {
        return;
    }
    m_kAffected.AddHead(pkNode);
    pkNode->AddEffect(this);
}

void NiDynamicEffect::RemoveAffectedNode(NiNode* pkNode)
{
    if (m_kAffected.Remove(pkNode) != 0) {
        pkNode->RemoveEffect(this);
    }
}

void NiDynamicEffect::ClearAffectedNodes()
{
    // Each removal takes the head out of the list, so the loop asks for the new head instead of
    // iterating.
    while (!m_kAffected.IsEmpty()) {
        RemoveAffectedNode(m_kAffected.GetHead());
    }
}

void NiDynamicEffect::AddUnaffectedNode(NiNode* pkNode)
{
    if (pkNode) {
        m_kUnaffected.AddHead(pkNode);
        pkNode->NoteUnaffectedBy(this);
    }
}

void NiDynamicEffect::RemoveUnaffectedNode(NiNode* pkNode)
{
    if (pkNode && m_kUnaffected.Remove(pkNode) != 0) {
        pkNode->ForgetUnaffectedBy(this);
    }
}

void NiDynamicEffect::ClearUnaffectedNodes()
{
    for (NiNode* pkNode : m_kUnaffected) {
        pkNode->ForgetUnaffectedBy(this);
    }
    m_kUnaffected.Clear();
}

bool NiDynamicEffect::IsUnaffectedNode(const NiNode* pkNode) const
{
    return m_kUnaffected.Contains(pkNode);
}

// The index and both node lists are left out here; the copy has its own index from its
// constructor.
void NiDynamicEffect::CopyMembers(NiDynamicEffect* pkCopy, NiCopyContext& kContext) const
{
    NiAVObject::CopyMembers(pkCopy, kContext);
    pkCopy->m_bOn = m_bOn;
    pkCopy->m_uiUserWord = m_uiUserWord;
    pkCopy->m_uiRevID = m_uiRevID;
}

void NiDynamicEffect::ReadBody(NiObjectStream& kStream)
{
    NiAVObject::ReadBody(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion < NiStreamVersion(4, 1, 0, 0)) {
        uint32_t uiCount = 0;
        if (kStream.ReadCount(uiCount, 4)) {
            for (uint32_t i = 0; i < uiCount; ++i) {
                uint32_t uiIgnored = 0;
                kStream.Read(uiIgnored);
            }
        }
    }
    if (uiVersion >= NiStreamVersion(10, 0, 1, 14)) {
        kStream.ReadLinkList();
    }
}

void NiDynamicEffect::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    // Same limit as in ReadBody: older files gave no link list, so there is no count to fetch.
    if (kStream.GetFileVersion() < NiStreamVersion(10, 0, 1, 14)) {
        return;
    }
    const uint32_t uiCount = kStream.NextLinkCount();
    for (uint32_t i = 0; i < uiCount; ++i) {
        if (auto* pkNode = kStream.NextLinkedAs<NiNode>("an unaffected-node link names an object of another class")) {
            AddUnaffectedNode(pkNode);
        }
    }
}

void NiDynamicEffect::WriteBody(NiObjectStream& kStream) const
{
    NiAVObject::WriteBody(kStream);
    kStream.Write(m_kUnaffected.GetSize());
    // Tail first, because loading adds each node at the head: a list A, B, C is written C, B, A
    // and comes back as A, B, C.
    m_kUnaffected.ForEachFromTail([&](const NiNode* pkNode) { kStream.WriteLink(pkNode); });
}

bool NiDynamicEffect::Matches(const NiObject* pkOther) const
{
    if (!NiAVObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkEffect = static_cast<const NiDynamicEffect*>(pkOther);
    // Entries are never null: lists of one length hold entries at the same
    // positions.
    return m_kAffected.GetSize() == pkEffect->m_kAffected.GetSize() &&
           m_kUnaffected.GetSize() == pkEffect->m_kUnaffected.GetSize();
}

void NiDynamicEffect::Describe(NiTextList& kTexts) const
{
    NiAVObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiDynamicEffect"));
    // The number runs on through both lists: after two affected nodes the first unaffected one is
    // number 2.
    int iLine = 0;
    for (const NiNode* pkNode : m_kAffected) {
        kTexts.Add(NiDescribeFormat("affected node[%d] = %p", iLine++, static_cast<const void*>(pkNode)));
    }
    for (const NiNode* pkNode : m_kUnaffected) {
        kTexts.Add(NiDescribeFormat("unaffected node[%d] = %p", iLine++, static_cast<const void*>(pkNode)));
    }
}
