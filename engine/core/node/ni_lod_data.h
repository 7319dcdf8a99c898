#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"

class NiCamera;
class NiLODNode;

// Chooses the child a level-of-detail node draws.
class NiLODData : public NiObject {
    NI_DECLARE_CLASS(NiLODData);

public:
    NiLODData() = default;
    ~NiLODData() override = default;

    // The child index to draw for the camera; -1 for none.
    virtual int32_t GetLODLevel(const NiCamera& kCamera, NiLODNode& kNode) const = 0;
    virtual void UpdateWorldData(NiLODNode& kNode) = 0;
    virtual NiLODData* Duplicate() const = 0;
    // The level to use when a detail number is imposed.
    virtual int32_t LevelForDetail(int32_t iDetail) const = 0;

    // A copy is the duplicate, recorded in the copy operation.
    NiObject* MakeCopy(NiCopyContext& kContext) const override;

    // The engine-wide imposed detail number; -1 (none) by default.
    static int32_t GetForcedDetail() { return ms_iForcedDetail; }
    static void SetForcedDetail(int32_t iDetail) { ms_iForcedDetail = iDetail; }

private:
    static int32_t ms_iForcedDetail;
};
