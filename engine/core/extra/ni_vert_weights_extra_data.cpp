/*
 * Reads past old vertex-weight records and keeps none of their values, so an instance carries only
 * what its base class holds.
 */
#include "engine/core/extra/ni_vert_weights_extra_data.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiVertWeightsExtraData, NiExtraData)
NI_IMPLEMENT_CREATE(NiVertWeightsExtraData)

namespace {
constexpr uint32_t kEmptyFormVersion = NiStreamVersion(5, 0, 0, 16);
}

NiObject* NiVertWeightsExtraData::MakeCopy(NiCopyContext& kContext) const
{
    NiVertWeightsExtraData* pkCopy = new NiVertWeightsExtraData;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}

void NiVertWeightsExtraData::ReadBody(NiObjectStream& kStream)
{
    if (kStream.GetFileVersion() >= kEmptyFormVersion)
        return;
    NiExtraData::ReadBody(kStream);
    uint32_t uiCount = 0;
    kStream.ReadCount(uiCount, 4);
    for (uint32_t i = 0; i < uiCount; ++i) {
        uint32_t uiDropped = 0;
        kStream.Read(uiDropped);
    }
}

void NiVertWeightsExtraData::ResolveLinks(NiObjectStream& kStream)
{
    if (kStream.GetFileVersion() < kEmptyFormVersion)
        NiExtraData::ResolveLinks(kStream);
}

void NiVertWeightsExtraData::WriteBody(NiObjectStream&) const {}

void NiVertWeightsExtraData::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeHeader("NiVertWeightsExtraData"));
}
