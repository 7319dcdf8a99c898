#pragma once

#include "engine/core/node/ni_lod_data.h"

class NiScreenLODData : public NiLODData {
    NI_DECLARE_CLASS(NiScreenLODData);
    NI_DECLARE_CREATE;

public:
    NiScreenLODData() = default;
    ~NiScreenLODData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
