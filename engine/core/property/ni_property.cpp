#include "engine/core/property/ni_property.h"

#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiProperty, NiObjectNET)

uint16_t NiProperty::ms_usOldFlags = 0;

void NiProperty::RunControllers(float fTime)
{
    for (NiTimeController* pkController = GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        // GetNext is called after this update, so the controller must still exist when Update
        // returns.
        pkController->Update(fTime);
    }
}

void NiProperty::SetFlagBits(bool bOn, uint16_t usBits)
{
    if (bOn) {
        m_usFlags = static_cast<uint16_t>(m_usFlags | usBits);
    } else {
        m_usFlags = static_cast<uint16_t>(m_usFlags & ~usBits);
    }
}

bool NiProperty::IsOldFlagFile(const NiObjectStream& kStream)
{
    return kStream.GetFileVersion() < NiStreamVersion(10, 0, 1, 2);
}

void NiProperty::ReadBody(NiObjectStream& kStream)
{
    NiObjectNET::ReadBody(kStream);
    if (IsOldFlagFile(kStream)) {
        // Cleared first so that the previous property's word cannot linger if the read stores
        // nothing. The value holds until the next old-format property is read.
        ms_usOldFlags = 0;
        kStream.Read(ms_usOldFlags);
    }
}

void NiProperty::WriteBody(NiObjectStream& kStream) const
{
    // No flag word is written here, since the current layout leaves it to the derived kinds.
    NiObjectNET::WriteBody(kStream);
}

void NiProperty::CopyMembers(NiProperty* pkCopy, NiCopyContext& kContext) const
{
    NiObjectNET::CopyInto(pkCopy, kContext);
    pkCopy->m_usFlags = m_usFlags;
}

void NiProperty::Describe(NiTextList& kTexts) const
{
    NiObjectNET::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiProperty"));
}
