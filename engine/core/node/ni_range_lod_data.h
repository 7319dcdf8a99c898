#pragma once

#include "engine/core/node/ni_lod_data.h"

class NiRangeLODData : public NiLODData {
    NI_DECLARE_CLASS(NiRangeLODData);
    NI_DECLARE_CREATE;

public:
    NiRangeLODData() = default;
    ~NiRangeLODData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
