#pragma once

#include "engine/core/scene/ni_collision_object.h"

class NiCollisionData : public NiCollisionObject {
    NI_DECLARE_CLASS(NiCollisionData);

public:
    NiCollisionData() = default;
    ~NiCollisionData() override = default;
};
