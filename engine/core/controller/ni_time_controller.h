#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"

class NiObjectNET;

// Base of everything that changes a scene object over time. A controller sits
// in its target's chain: the target holds the first, each controller holds
// the next. The base turns application time into key time (frequency, phase,
// start mode and the cycle rules at the ends of the key range).
class NiTimeController : public NiObject {
    NI_DECLARE_CLASS(NiTimeController);

public:
    enum : uint16_t {
        ANIMTYPE_MASK = 0x0001,
        CYCLETYPE_MASK = 0x0006,
        CYCLETYPE_POS = 1,
        ACTIVE_MASK = 0x0008,
        DIRECTION_MASK = 0x0010,
        MANAGERCONTROLLED_MASK = 0x0020,
    };
    enum AnimType : uint16_t { APP_TIME = 0, APP_INIT = 1 };
    enum CycleType : uint16_t { LOOP = 0, REVERSE = 1, CLAMP = 2 };

    NiTimeController();
    ~NiTimeController() override;

    virtual void Start(float fTime);
    virtual void Stop();
    // Applies the controller at the application time t in seconds.
    virtual void Update(float fTime);
    virtual void SetTarget(NiObjectNET* pkTarget);
    // True when the controller writes its target's local transform; read when
    // the selective-update flags are computed.
    virtual bool IsTransformController() const;
    // True when the controller rewrites its target geometry's vertex data
    // every frame (the geometry's data then must stay volatile).
    virtual bool ModifiesGeometry() const;
    virtual float ComputeScaledTime(float fTime);
    // Runs when the target geometry is about to be drawn.
    virtual void PreDraw();
    // Adds keys at the two times so that a time range can be cut out exactly.
    virtual void InsertBoundaryKeys(float fBegin, float fEnd);
    virtual bool SupportsSequences() const;
    // A new controller of the same class holding only the keys of
    // [begin, end], shifted to start at 0; null when not supported.
    virtual NiTimeController* CreateSubController(float fBegin, float fEnd, bool bLoop);
    virtual void BlendUpdate(float fTime, float fWeight, bool bReset);
    virtual bool TargetIsValid() const;

    NiTimeController* GetNext() const { return m_spNext; }
    void SetNext(NiTimeController* pkNext) { m_spNext = pkNext; }
    NiObjectNET* GetTarget() const { return m_pTarget; }
    // The target viewed as T when it is a kind of T, else null.
    template <class T>
    T* GetTargetAs() const
    {
        return NiDynamicCast<T>(TargetObject());
    }
    // True when the target's controller chain holds this controller: only
    // then does the target's end clear the target pointer.
    bool IsHeldByTarget() const;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    AnimType GetAnimType() const { return static_cast<AnimType>(m_usFlags & ANIMTYPE_MASK); }
    // APP_TIME controllers are active at once, APP_INIT ones wait for Start.
    void SetFlagBit0(int iValue);
    CycleType GetCycleType() const;
    void SetCycleType(CycleType eType);
    bool GetActive() const { return (m_usFlags & ACTIVE_MASK) != 0; }
    void SetActive(bool bActive) { SetBit(ACTIVE_MASK, bActive); }
    bool GetPlayBackwards() const { return (m_usFlags & DIRECTION_MASK) != 0; }
    void SetPlayBackwards(bool bBackwards) { SetBit(DIRECTION_MASK, bBackwards); }
    bool GetManagerControlled() const { return (m_usFlags & MANAGERCONTROLLED_MASK) != 0; }
    void SetManagerControlled(bool bManaged) { SetBit(MANAGERCONTROLLED_MASK, bManaged); }

    float GetFrequency() const { return m_fFrequency; }
    void SetFrequency(float fFrequency) { m_fFrequency = fFrequency; }
    float GetPhase() const { return m_fPhase; }
    void SetPhase(float fPhase) { m_fPhase = fPhase; }
    float GetBeginKeyTime() const { return m_fLoKeyTime; }
    void SetBeginKeyTime(float fTime) { m_fLoKeyTime = fTime; }
    float GetEndKeyTime() const { return m_fHiKeyTime; }
    void SetEndKeyTime(float fTime) { m_fHiKeyTime = fTime; }
    float GetStartTime() const { return m_fStartTime; }
    float GetLastTime() const { return m_fLastTime; }
    float GetLastScaledTime() const { return m_fLastScaledTime; }
    bool GetForceNextUpdate() const { return m_bForceNextUpdate; }
    void SetForceNextUpdate(bool bForce) { m_bForceNextUpdate = bForce; }

    // Prepares a sub-controller made by CreateSubController.
    void CopyTimingTo(NiTimeController* pkDest, float fBegin, float fEnd, bool bLoop) const;

    // Starts every controller of the object, its properties and, for nodes,
    // its whole subtree.
    static void StartAnimations(NiObjectNET* pkObject, float fTime);
    // Length of the chain that starts at the given controller (0 for null).
    static unsigned CountControllers(const NiTimeController* pkFirst);
    // For a target that goes while others still hold controllers of its
    // chain: those controllers no longer name it.
    static void ForgetTarget(NiTimeController* pkFirst, const NiObjectNET* pkTarget);
    // The renumbered flag word of the last controller read from a file older
    // than 10.0.1.2; older subclass bodies take their own fields from it.
    static uint16_t GetStreamedFlagWord() { return ms_usStreamedFlagWord; }

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;

protected:
    // The update gate: true when the update is to be skipped.
    bool SkipUpdate(float fTime);
    // The base member copy every subclass MakeCopy runs.
    void CopyInto(NiTimeController* pkCopy, NiCopyContext& kContext) const;
    // Marks the target geometry's data as changing every frame.
    void MarkTargetDataVolatile() const;

    uint16_t m_usFlags = 0x2C;
    float m_fFrequency = 1.0f;
    float m_fPhase = 0.0f;
    float m_fLoKeyTime;
    float m_fHiKeyTime;
    float m_fStartTime;
    float m_fLastTime;
    float m_fAccumTime = 0.0f;
    float m_fLastScaledTime;
    bool m_bComputeScaledTime = true;
    NiObjectNET* m_pTarget = nullptr;
    ObjectRef<NiTimeController> m_spNext;
    bool m_bForceNextUpdate = false;

private:
    // The target as an object, for GetTargetAs (the target's class is only
    // declared here).
    NiObject* TargetObject() const;
    void SetBit(uint16_t usMask, bool bSet)
    {
        m_usFlags = static_cast<uint16_t>(bSet ? (m_usFlags | usMask) : (m_usFlags & ~usMask));
    }

    static uint16_t ms_usStreamedFlagWord;
};
