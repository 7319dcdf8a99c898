#pragma once

#include "engine/core/extra/ni_extra_data.h"

// Obsolete vertex weights: their file data are skipped and every instance is
// removed from its owner after loading.
class NiVertWeightsExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiVertWeightsExtraData);
    NI_DECLARE_CREATE;

public:
    NiVertWeightsExtraData() = default;
    ~NiVertWeightsExtraData() override = default;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void ReadBody(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void WriteBody(NiObjectStream& kStream) const override;
    void Describe(NiTextList& kTexts) const override;
};
