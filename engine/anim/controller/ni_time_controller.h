#pragma once

#include "engine/core/object/ni_object.h"

class NiObjectNET;

// Base of everything that changes a scene object over time. A controller sits
// in its target's chain: the target holds the first, each controller holds
// the next.
class NiTimeController : public NiObject {
    NI_DECLARE_CLASS(NiTimeController);

public:
    NiTimeController() = default;
    ~NiTimeController() override = default;

    NiTimeController* GetNext() const { return m_spNext; }
    void SetNext(NiTimeController* pkNext) { m_spNext = pkNext; }
    NiObjectNET* GetTarget() const { return m_pTarget; }
    virtual void SetTarget(NiObjectNET* pkTarget);

    // Applies the controller at the application time t in seconds.
    virtual void Update(float fTime);

    // True when the controller animates its target's transform; read when
    // the selective-update flags are computed.
    virtual bool IsTransformController() const;

    // Length of the chain that starts at the given controller (0 for null).
    static unsigned CountControllers(const NiTimeController* pkFirst);

private:
    NiObjectNET* m_pTarget = nullptr;
    ObjectRef<NiTimeController> m_spNext;
};
