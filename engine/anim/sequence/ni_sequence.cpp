/*
 * Keeps a list of keyframe controllers with the names of the nodes they animate, and finds,
 * copies, streams and compares them. Unlike NiControllerSequence it keeps its names after Bind, so
 * binding can be repeated. Null controllers keep their slots when copied and written, because the
 * timing index refers to a position in the list. The file name and file index are copied and
 * compared but not streamed.
 */
#include "engine/anim/sequence/ni_sequence.h"

#include <cstring>

#include "engine/core/object/ni_object_net.h"
#include "engine/core/object/ni_text.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSequence, NiSequenceBase)
NI_IMPLEMENT_CREATE(NiSequence)

NiSequence::NiSequence(const char* pcName, uint32_t uiCapacity) : NiSequenceBase(pcName, uiCapacity) {}

// The base destructor frees the sequence name and the target names.
NiSequence::~NiSequence() { delete[] m_pcFileName; }

void NiSequence::SetFileName(const char* pcFileName) { NiReplaceText(m_pcFileName, pcFileName); }

NiAVObject* NiSequence::GetTargetAt(uint32_t uiIndex) const
{
    return uiIndex < m_kTargets.size() ? m_kTargets[uiIndex] : nullptr;
}

bool NiSequence::Bind(NiAVObject* pkRoot)
{
    if (!pkRoot)
        return false;
    // Resizing keeps pointers from an earlier bind; each named slot is then looked up afresh,
    // while unnamed slots are left as they are.
    m_kTargets.resize(m_kTargetNames.size(), nullptr);
    for (size_t i = 0; i < m_kTargetNames.size(); ++i) {
        if (!m_kTargetNames[i])
            continue;
        m_kTargets[i] = pkRoot->FindByName(m_kTargetNames[i]);
        if (!m_kTargets[i])
            return false;
    }
    return true;
}

void NiSequence::Update(float) {}

NiObject* NiSequence::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiSequence(nullptr, static_cast<uint32_t>(m_kControllers.size()));
    NiObject::CopyInto(pkCopy, kContext);
    // In mode 2 the copy's name gets a '$' at the end. "Walk" has length 4, so 6 characters are
    // allocated for "Walk$" and its terminator.
    if (m_pcName && NiObjectNET::GetCloneNameMode() == 2) {
        size_t uiLength = std::strlen(m_pcName);
        pkCopy->m_pcName = new char[uiLength + 2];
        std::memcpy(pkCopy->m_pcName, m_pcName, uiLength);
        pkCopy->m_pcName[uiLength] = '$';
        pkCopy->m_pcName[uiLength + 1] = '\0';
    } else {
        pkCopy->SetName(m_pcName);
    }
    pkCopy->SetFileName(m_pcFileName);
    pkCopy->m_uiFileIndex = m_uiFileIndex;
    pkCopy->m_uiTimingIndex = m_uiTimingIndex;
    pkCopy->m_spTextKeyData = m_spTextKeyData;
    // The clone name mode is shared by all objects. It is set to 1 while the controllers are
    // copied and must be put back on every way out of this function.
    uint32_t uiMode = NiObjectNET::GetCloneNameMode();
    NiObjectNET::SetCloneNameMode(1);
    for (size_t i = 0; i < m_kControllers.size(); ++i) {
        NiTimeController* pkController =
            m_kControllers[i] ? static_cast<NiTimeController*>(m_kControllers[i]->MakeCopy(kContext)) : nullptr;
        // Indexes the names by controller, so the two lists must have equal length.
        pkCopy->AddController(m_kTargetNames[i], pkController);
    }
    NiObjectNET::SetCloneNameMode(uiMode);
    return pkCopy;
}

void NiSequence::ReadBody(NiObjectStream& kStream)
{
    NiSequenceBase::ReadBody(kStream);
    ReadName(kStream);
    kStream.Read(m_uiTimingIndex);
    ReadTextKeysAndTargets(kStream);
    // The names are counted because the controllers are filled in only by ResolveLinks. With three
    // pairs, indices 0 to 2 pass; with none, any index is accepted.
    size_t uiCount = m_kTargetNames.size();
    if (!kStream.Failed() && m_uiTimingIndex >= uiCount && uiCount > 0)
        kStream.Fail("a keyframe sequence times itself by a controller it does not have");
}

const char* NiSequence::WrongClassReason() const { return "a keyframe sequence links an object of the wrong class"; }

void NiSequence::DetachLinks()
{
    NiSequenceBase::DetachLinks();
    // Plain pointers, so they are forgotten and not deleted.
    m_kTargets.clear();
    m_pkOwner = nullptr;
}

void NiSequence::WriteBody(NiObjectStream& kStream) const
{
    NiSequenceBase::WriteBody(kStream);
    kStream.WriteString(m_pcName);
    kStream.Write(m_uiTimingIndex);
    kStream.WriteLink(m_spTextKeyData);
    kStream.Write(static_cast<uint32_t>(m_kControllers.size()));
    for (size_t i = 0; i < m_kControllers.size(); ++i) {
        kStream.WriteString(m_kTargetNames[i]);
        kStream.WriteLink(m_kControllers[i]);
    }
}

bool NiSequence::Matches(const NiObject* pkOther) const
{
    if (!NiSequenceBase::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiSequence*>(pkOther);
    if (!NiSameText(m_pcFileName, o->m_pcFileName) || m_uiFileIndex != o->m_uiFileIndex ||
        m_uiTimingIndex != o->m_uiTimingIndex)
        return false;
    if (m_kControllers.size() != o->m_kControllers.size())
        return false;
    for (size_t i = 0; i < m_kControllers.size(); ++i) {
        if (!NiSameText(m_kTargetNames[i], o->m_kTargetNames[i]))
            return false;
        if (!NiObjectsMatch(m_kControllers[i], o->m_kControllers[i]))
            return false;
    }
    return true;
}

void NiSequence::Describe(NiTextList& kTexts) const
{
    NiSequenceBase::Describe(kTexts);
    kTexts.Add(NiDescribeText("m_pcFileName", m_pcFileName));
    kTexts.Add(NiDescribeUInt("m_uiFileIndex", m_uiFileIndex));
    kTexts.Add(NiDescribeUInt("m_uiTimingIndex", m_uiTimingIndex));
}
