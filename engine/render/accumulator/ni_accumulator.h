#pragma once

#include "engine/core/object/ni_object.h"

class NiCamera;
class NiGeometry;

// Collects the geometry a camera finds visible during one cull pass and
// draws it, in an order of its own, when the pass ends.
class NiAccumulator : public NiObject {
    NI_DECLARE_CLASS(NiAccumulator);

public:
    NiAccumulator() = default;
    ~NiAccumulator() override = default;

    // False, changing nothing, while a pass is open.
    virtual bool BeginPass(NiCamera* pkCamera);
    virtual void EndPass();
    // True when the geometry was taken; false lets it draw at once.
    virtual bool Collect(NiGeometry* pkGeometry) = 0;

    NiCamera* GetCamera() const { return m_pkCamera; }

protected:
    NiCamera* m_pkCamera = nullptr;
};
