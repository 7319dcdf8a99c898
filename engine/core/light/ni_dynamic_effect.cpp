#include "engine/core/light/ni_dynamic_effect.h"

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

#include <algorithm>

NI_IMPLEMENT_CLASS(NiDynamicEffect, NiAVObject)

uint32_t NiDynamicEffect::ms_uiNextIndex = 1;

NiDynamicEffect::NiDynamicEffect() : m_uiIndex(ms_uiNextIndex++) {}

NiDynamicEffect::~NiDynamicEffect()
{
    ClearAffectedNodes();
    ClearUnaffectedNodes();
}

void NiDynamicEffect::AddAffectedNode(NiNode* pkNode)
{
    if (!pkNode || std::find(m_kAffected.begin(), m_kAffected.end(), pkNode) != m_kAffected.end()) {
        return;
    }
    m_kAffected.insert(m_kAffected.begin(), pkNode);
    pkNode->AddEffect(this);
}

void NiDynamicEffect::RemoveAffectedNode(NiNode* pkNode)
{
    auto kIter = std::find(m_kAffected.begin(), m_kAffected.end(), pkNode);
    if (kIter == m_kAffected.end()) {
        return;
    }
    m_kAffected.erase(kIter);
    pkNode->RemoveEffect(this);
}

void NiDynamicEffect::ClearAffectedNodes()
{
    while (!m_kAffected.empty()) {
        RemoveAffectedNode(m_kAffected.front());
    }
}

NiNode* NiDynamicEffect::GetAffectedNodeAt(uint32_t uiIndex) const
{
    return uiIndex < m_kAffected.size() ? m_kAffected[uiIndex] : nullptr;
}

void NiDynamicEffect::AddUnaffectedNode(NiNode* pkNode)
{
    if (pkNode) {
        m_kUnaffected.insert(m_kUnaffected.begin(), pkNode);
        pkNode->NoteUnaffectedBy(this);
    }
}

void NiDynamicEffect::RemoveUnaffectedNode(NiNode* pkNode)
{
    if (pkNode && std::erase(m_kUnaffected, pkNode) != 0) {
        pkNode->ForgetUnaffectedBy(this);
    }
}

void NiDynamicEffect::ClearUnaffectedNodes()
{
    for (NiNode* pkNode : m_kUnaffected) {
        pkNode->ForgetUnaffectedBy(this);
    }
    m_kUnaffected.clear();
}

NiNode* NiDynamicEffect::GetUnaffectedNodeAt(uint32_t uiIndex) const
{
    return uiIndex < m_kUnaffected.size() ? m_kUnaffected[uiIndex] : nullptr;
}

bool NiDynamicEffect::IsUnaffectedNode(const NiNode* pkNode) const
{
    return std::find(m_kUnaffected.begin(), m_kUnaffected.end(), pkNode) != m_kUnaffected.end();
}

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
    kStream.Write(static_cast<uint32_t>(m_kUnaffected.size()));
    for (auto kIter = m_kUnaffected.rbegin(); kIter != m_kUnaffected.rend(); ++kIter) {
        kStream.WriteLink(*kIter);
    }
}

bool NiDynamicEffect::Matches(const NiObject* pkOther) const
{
    if (!NiAVObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkEffect = static_cast<const NiDynamicEffect*>(pkOther);
    const auto samePresence = [](const std::vector<NiNode*>& kA, const std::vector<NiNode*>& kB) {
        if (kA.size() != kB.size()) {
            return false;
        }
        for (size_t i = 0; i < kA.size(); ++i) {
            if ((kA[i] == nullptr) != (kB[i] == nullptr)) {
                return false;
            }
        }
        return true;
    };
    return samePresence(m_kAffected, pkEffect->m_kAffected) &&
           samePresence(m_kUnaffected, pkEffect->m_kUnaffected);
}

void NiDynamicEffect::Describe(NiTextList& kTexts) const
{
    NiAVObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiDynamicEffect"));
    int iLine = 0;
    for (const NiNode* pkNode : m_kAffected) {
        kTexts.Add(NiDescribeFormat("affected node[%d] = %p", iLine++, static_cast<const void*>(pkNode)));
    }
    for (const NiNode* pkNode : m_kUnaffected) {
        kTexts.Add(NiDescribeFormat("unaffected node[%d] = %p", iLine++, static_cast<const void*>(pkNode)));
    }
}
