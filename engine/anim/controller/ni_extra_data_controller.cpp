/*
 * Ties a controller to one extra data entry of its target by name and caches a reference to that
 * entry. Setting the target or finishing a load looks the entry up by name, while copying maps the
 * cached entry through the copy context, so the copy refers to the duplicated entry. Only the name
 * is streamed here, because the reference can be rebuilt from it once the target is known.
 */
#include "engine/anim/controller/ni_extra_data_controller.h"

#include <cstring>

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/object/ni_object_net.h"
#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiExtraDataController, NiTimeController)

NiExtraDataController::~NiExtraDataController() { delete[] m_pcExtraDataName; }

// The cached entry stays as it was; a new name takes effect on it at the next CacheExtraData.
void NiExtraDataController::SetExtraDataName(const char* pcName) { NiReplaceText(m_pcExtraDataName, pcName); }

void NiExtraDataController::CacheExtraData()
{
    m_spExtraData = GetTarget() ? GetTarget()->FindExtraData(m_pcExtraDataName) : nullptr;
}

void NiExtraDataController::SetTarget(NiObjectNET* pkTarget)
{
    // The old entry belongs to the previous target, so it is released before the target changes,
    // and the lookup has to wait until the new target is in place.
    m_spExtraData = nullptr;
    NiTimeController::SetTarget(pkTarget);
    CacheExtraData();
}

bool NiExtraDataController::TargetIsValid() const
{
    // The names are searched directly instead of trusting the cached entry, so the answer follows
    // the target's present entries. Entries without a name are passed over.
    if (!GetTarget() || !m_pcExtraDataName)
        return false;
    for (uint32_t i = 0; i < GetTarget()->GetExtraDataCount(); ++i) {
        const char* pcName = GetTarget()->GetExtraDataAt(i)->GetName();
        if (pcName && std::strcmp(pcName, m_pcExtraDataName) == 0)
            return true;
    }
    return false;
}

bool NiExtraDataController::SupportsSequences() const { return true; }

void NiExtraDataController::CopyInto(NiExtraDataController* pkCopy, NiCopyContext& kContext) const
{
    NiTimeController::CopyInto(pkCopy, kContext);
    pkCopy->SetExtraDataName(m_pcExtraDataName);
}

void NiExtraDataController::FixCopy(NiCopyContext& kContext) const
{
    NiTimeController::FixCopy(kContext);
    NiObject* pkCopy = nullptr;
    if (!GetTarget() || !kContext.GetAt(this, pkCopy) || !pkCopy)
        return;
    auto* pkCopyController = static_cast<NiExtraDataController*>(pkCopy);
    if (!pkCopyController->GetTarget())
        return;
    // If the entry was copied in the same context, the copy takes the duplicate. Otherwise it
    // holds none, so it does not go on driving the original's entry.
    NiObject* pkEntryCopy = nullptr;
    if (m_spExtraData && kContext.GetAt(m_spExtraData, pkEntryCopy))
        pkCopyController->m_spExtraData = static_cast<NiExtraData*>(pkEntryCopy);
    else
        pkCopyController->m_spExtraData = nullptr;
}

void NiExtraDataController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    char* pcName = nullptr;
    kStream.ReadString(pcName);
    // The string from the stream becomes this object's own, and the destructor frees it with
    // delete[].
    delete[] m_pcExtraDataName;
    m_pcExtraDataName = pcName;
}

void NiExtraDataController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.WriteString(m_pcExtraDataName);
}

void NiExtraDataController::AfterLinks(NiObjectStream& kStream)
{
    NiTimeController::AfterLinks(kStream);
    // The target is itself a link, so the name can be looked up only after the base class has
    // finished its links.
    if (GetTarget())
        CacheExtraData();
}

bool NiExtraDataController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const auto* pkController = static_cast<const NiExtraDataController*>(pkOther);
    if (!NiObjectsMatch(m_spExtraData, pkController->m_spExtraData))
        return false;
    return NiSameText(m_pcExtraDataName, pkController->m_pcExtraDataName);
}

void NiExtraDataController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiExtraDataController"));
    kTexts.Add(NiDescribeText("Extra Data Name", m_pcExtraDataName));
}
