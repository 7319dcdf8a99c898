/*
 * Manages the ownership of one attached data object through replacement, copying and destruction.
 */
#include "engine/core/property/ni_renderer_specific_property.h"

NI_IMPLEMENT_CLASS(NiRendererSpecificProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiRendererSpecificProperty)

NiRendererSpecificProperty::~NiRendererSpecificProperty()
{
    delete m_pkData;
}

void NiRendererSpecificProperty::SetData(NiRendererSpecificData* pkData)
{
    // Setting the same pointer again must not delete the data that is being kept. Passing null
    // deletes the old data and leaves the property empty.
    if (pkData != m_pkData) {
        delete m_pkData;
        m_pkData = pkData;
    }
}

NiObject* NiRendererSpecificProperty::MakeCopy(NiCopyContext& kContext) const
{
    NiRendererSpecificProperty* pkCopy = new NiRendererSpecificProperty;
    CopyMembers(pkCopy, kContext);
    if (m_pkData) {
        // Each property deletes its own data, so the copy needs a clone; sharing the pointer would
        // delete it twice.
        pkCopy->m_pkData = m_pkData->Clone(kContext);
    }
    return pkCopy;
}

void NiRendererSpecificProperty::Describe(NiTextList& kTexts) const
{
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiRendererSpecificProperty"));
}
