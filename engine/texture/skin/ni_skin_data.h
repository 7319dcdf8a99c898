/*
 * Creatable skin object directly under NiObject, unrelated by inheritance to NiSkinInstance.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiSkinData : public NiObject {
    NI_DECLARE_CLASS(NiSkinData);
    NI_DECLARE_CREATE;

public:
    NiSkinData() = default;
    ~NiSkinData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
