/*
 * Creatable object directly under NiObject; its ReadBody reports a failure to the stream.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiBltSource : public NiObject {
    NI_DECLARE_CLASS(NiBltSource);
    NI_DECLARE_CREATE;

public:
    NiBltSource() = default;
    ~NiBltSource() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
