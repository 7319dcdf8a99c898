/*
 * A NiObject class with no fields of its own, whose ReadBody calls Fail on the stream.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiSkinPartition : public NiObject {
    NI_DECLARE_CLASS(NiSkinPartition);
    NI_DECLARE_CREATE;

public:
    NiSkinPartition() = default;
    ~NiSkinPartition() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
