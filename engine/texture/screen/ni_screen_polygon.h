#pragma once

#include "engine/core/object/ni_object.h"

class NiScreenPolygon : public NiObject {
    NI_DECLARE_CLASS(NiScreenPolygon);

public:
    NiScreenPolygon() = default;
    ~NiScreenPolygon() override = default;
};
