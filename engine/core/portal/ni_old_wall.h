#pragma once

#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/scene/ni_node.h"

// A wall of an old file's room (stream name "NiWall"); rooms turn these into
// wall planes after loading.
class NiOldWall : public NiNode {
    NI_DECLARE_CLASS(NiOldWall);
    NI_DECLARE_CREATE;

public:
    NiOldWall() = default;
    ~NiOldWall() override = default;

    const NiPlaneEq& GetModelPlane() const { return m_kModelPlane; }
    void SetModelPlane(const NiPlaneEq& kPlane) { m_kModelPlane = kPlane; }

    void ReadBody(NiObjectStream& kStream) override;
    void WriteBody(NiObjectStream& kStream) const override;

private:
    NiPlaneEq m_kModelPlane;
};
