/*
 * Holds the name, text keys and name-controller pairs common to both sequence classes, and loads
 * them in two stages. ReadTextKeysAndTargets reads the target names and registers the links;
 * ResolveLinks later collects the linked objects in the same order. AddController grows both lists
 * together, so an index means the same pair in each.
 */
#include "engine/anim/sequence/ni_sequence_base.h"

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSequenceBase, NiObject)

NiSequenceBase::NiSequenceBase(const char* pcName, uint32_t uiCapacity) : m_pcName(NiCopyText(pcName))
{
    // Reserves room only; both lists start empty.
    m_kTargetNames.reserve(uiCapacity);
    m_kControllers.reserve(uiCapacity);
}

NiSequenceBase::~NiSequenceBase()
{
    // The names are raw arrays and need freeing by hand, while the controllers are released by
    // their references.
    FreeTargetNames();
    delete[] m_pcName;
}

void NiSequenceBase::SetName(const char* pcName) { NiReplaceText(m_pcName, pcName); }

uint32_t NiSequenceBase::AddController(const char* pcTargetName, NiTimeController* pkController)
{
    m_kTargetNames.push_back(NiCopyText(pcTargetName));
    m_kControllers.emplace_back(pkController);
    // Returns the index of the new pair, counted from zero.
    return static_cast<uint32_t>(m_kControllers.size() - 1);
}

NiTimeController* NiSequenceBase::GetControllerAt(uint32_t uiIndex) const
{
    return uiIndex < m_kControllers.size() ? m_kControllers[uiIndex].Get() : nullptr;
}

const char* NiSequenceBase::GetTargetNameAt(uint32_t uiIndex) const
{
    return uiIndex < m_kTargetNames.size() ? m_kTargetNames[uiIndex] : nullptr;
}

// Leaves the controllers in place, so afterwards the two lists no longer match in length.
void NiSequenceBase::FreeTargetNames()
{
    for (char* pcName : m_kTargetNames)
        delete[] pcName;
    m_kTargetNames.clear();
}

void NiSequenceBase::ReadName(NiObjectStream& kStream)
{
    char* pcName = nullptr;
    kStream.ReadString(pcName);
    delete[] m_pcName;
    m_pcName = pcName;
}

void NiSequenceBase::ReadTextKeysAndTargets(NiObjectStream& kStream)
{
    // The text keys' link comes first, and ResolveLinks relies on that.
    kStream.ReadLink();
    uint32_t uiCount = 0;
    // Each pair is at least a name length and a link.
    if (!kStream.ReadCount(uiCount, 8))
        return;
    FreeTargetNames();
    for (uint32_t i = 0; i < uiCount && !kStream.Failed(); ++i) {
        char* pcTarget = nullptr;
        kStream.ReadString(pcTarget);
        // The list takes over the string, and FreeTargetNames deletes it.
        m_kTargetNames.push_back(pcTarget);
        kStream.ReadLink();
    }
}

void NiSequenceBase::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_spTextKeyData = kStream.NextLinkedAs<NiTextKeyExtraData>(WrongClassReason());
    // One link was read per name, so the name count tells how many to collect. Changing the names
    // between the two stages would put the links out of step.
    m_kControllers.assign(m_kTargetNames.size(), nullptr);
    for (auto& spController : m_kControllers)
        spController = kStream.NextLinkedAs<NiTimeController>(WrongClassReason());
}

bool NiSequenceBase::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream))
        return false;
    if (m_spTextKeyData)
        m_spTextKeyData->EnlistLinked(kStream);
    for (const auto& spController : m_kControllers)
        if (spController)
            spController->EnlistLinked(kStream);
    return true;
}

void NiSequenceBase::DetachLinks()
{
    NiObject::DetachLinks();
    m_spTextKeyData = nullptr;
    // The names go together with the controllers, which leaves no half pairs behind.
    FreeTargetNames();
    m_kControllers.clear();
}

bool NiSequenceBase::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiSequenceBase*>(pkOther);
    if (!NiSameText(m_pcName, o->m_pcName))
        return false;
    return NiObjectsMatch(m_spTextKeyData, o->m_spTextKeyData);
}

void NiSequenceBase::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeText("m_pcName", m_pcName));
}
