/*
 * Declares a time controller that keeps a scene object to face and a flag word choosing the local
 * axis and its direction.
 */
#pragma once

#include "engine/core/controller/ni_time_controller.h"

class NiAVObject;

// Turns its target so that one of its local axes points at (or away from)
// another scene object.
class NiLookAtController : public NiTimeController {
    NI_DECLARE_CLASS(NiLookAtController);
    NI_DECLARE_CREATE;

public:
    // Bit 0 is the flip and bits 1 and 2 hold the axis. Flags 0x0005, for example, mean flip set
    // and axis (5 & 0x0006) >> 1 = 2, which is Z_AXIS.
    enum : uint16_t { FLIP_MASK = 0x0001, AXIS_MASK = 0x0006, AXIS_POS = 1 };
    enum Axis : uint16_t { X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2 };

    NiLookAtController() = default;
    ~NiLookAtController() override = default;

    NiAVObject* GetLookAt() const { return m_pkLookAt; }
    void SetLookAt(NiAVObject* pkLookAt) { m_pkLookAt = pkLookAt; }
    uint16_t GetLookAtFlags() const { return m_usLookAtFlags; }
    void SetLookAtFlags(uint16_t usFlags) { m_usLookAtFlags = usFlags; }

    void Update(float fTime) override;
    bool IsTransformController() const override;
    bool TargetIsValid() const override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;

private:
    uint16_t m_usLookAtFlags = 0;
    // A plain pointer that holds no reference, so it does not keep the object alive.
    NiAVObject* m_pkLookAt = nullptr;
};
