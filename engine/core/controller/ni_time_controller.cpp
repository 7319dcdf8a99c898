/*
 * Turns application time into key time and keeps a controller linked to its target. SkipUpdate is
 * the gate: it rejects inactive or repeated updates, calls ComputeScaledTime and remembers the
 * result. ComputeScaledTime adds up elapsed time, wraps it with WrapCycle and clamps it to the key
 * range; -FLT_MAX in a time field means that no time has been seen yet. Loading takes two steps,
 * ReadBody for the values and then ResolveLinks for the links, which must be taken in the order
 * they were read. The cycle memo and the streamed flag word are shared by all controllers.
 */
#include "engine/core/controller/ni_time_controller.h"

#include <cfloat>
#include <cmath>

#include "engine/core/object/ni_object_net.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"

NI_IMPLEMENT_CLASS(NiTimeController, NiObject)

uint16_t NiTimeController::ms_usStreamedFlagWord = 0;

namespace {

// The last cycle computation, shared by every controller: the controllers of
// one animated object share their range and time and compute it once.
struct ScaledTimeMemo {
    float m_fLo = 0.0f;
    float m_fHi = 0.0f;
    float m_fUnwrapped = 0.0f;
    // Cycle 3 makes the initial entry a true answer that needs no valid flag: time 0 in the range
    // 0 to 0 passes through unwrapped and gives 0.
    unsigned m_uiCycle = 3;
    bool m_bBackwards = false;
    float m_fResult = 0.0f;
};

ScaledTimeMemo gkMemo;

// Maps an unbounded time into the key range for LOOP and REVERSE. Other cycle values pass through
// unchanged and rely on the caller's clamp.
float WrapCycle(float fUnwrapped, float fLo, float fHi, unsigned uiCycle)
{
    float fSpan = fHi - fLo;
    if (uiCycle == NiTimeController::LOOP) {
        if (fSpan == 0.0f)
            return fLo;
        // fmod keeps the sign of its first argument, so times before the range need one more span.
        // For the range 1 to 3, time 6 gives fmod(5, 2) + 1 = 2, while time 0 gives -1 + 1 = 0,
        // which is below 1 and becomes 2.
        float fResult = std::fmod(fUnwrapped - fLo, fSpan) + fLo;
        return fResult < fLo ? fResult + fSpan : fResult;
    }
    if (uiCycle == NiTimeController::REVERSE) {
        if (fSpan == 0.0f)
            return fLo;
        // One period runs forwards and back, so it is twice the span, and the second half is
        // mirrored. For the range 0 to 2, time 3 folds to 4 - 3 = 1; time -1 first becomes 3 and
        // then also 1.
        float fDouble = 2.0f * fSpan;
        float fMod = std::fmod(fUnwrapped, fDouble);
        if (fMod < 0.0f)
            fMod += fDouble;
        if (fMod > fSpan)
            fMod = fDouble - fMod;
        return fMod + fLo;
    }
    return fUnwrapped;
}

}  // namespace

// The key range starts inverted, low above high, and so holds no time until both ends are set or
// read.
NiTimeController::NiTimeController()
    : m_fLoKeyTime(FLT_MAX), m_fHiKeyTime(-FLT_MAX), m_fStartTime(-FLT_MAX), m_fLastTime(-FLT_MAX),
      m_fLastScaledTime(-FLT_MAX)
{
}

NiTimeController::~NiTimeController() = default;

void NiTimeController::Start(float fTime)
{
    SetActive(true);
    // Forgetting the last time makes the next ComputeScaledTime clear the accumulated time and
    // begin again.
    m_fLastTime = -FLT_MAX;
    if (GetAnimType() == APP_INIT)
        m_fStartTime = fTime;
}

void NiTimeController::Stop()
{
    SetActive(false);
    m_fLastTime = -FLT_MAX;
    if (GetAnimType() == APP_INIT)
        m_fStartTime = -FLT_MAX;
}

void NiTimeController::Update(float) {}

void NiTimeController::SetTarget(NiObjectNET* pkTarget)
{
    if (pkTarget == m_pTarget)
        return;
    // Leaving the old chain drops the reference held there, which may be the last one. This
    // reference keeps the controller alive until the new chain takes it.
    ObjectRef<NiTimeController> spHold(this);
    if (m_pTarget && m_pTarget->GetControllers())
        m_pTarget->RemoveController(this);
    // Set before the test below, because IsHeldByTarget walks the chain of the current target. A
    // controller already in that chain must not be pushed a second time.
    m_pTarget = pkTarget;
    if (!pkTarget || IsHeldByTarget())
        return;
    pkTarget->PushController(this);
    if (ModifiesGeometry())
        MarkTargetDataVolatile();
}

void NiTimeController::MarkTargetDataVolatile() const
{
    NiGeometry* pkGeometry = GetTargetAs<NiGeometry>();
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    if (pkData)
        pkData->SetConsistency(NiGeometryData::VOLATILE);
}

bool NiTimeController::IsTransformController() const { return false; }

bool NiTimeController::ModifiesGeometry() const { return false; }

void NiTimeController::PreDraw() {}

void NiTimeController::InsertBoundaryKeys(float, float) {}

bool NiTimeController::SupportsSequences() const { return false; }

NiTimeController* NiTimeController::CreateSubController(float, float, bool) { return nullptr; }

void NiTimeController::BlendUpdate(float, float, bool) {}

bool NiTimeController::TargetIsValid() const { return m_pTarget != nullptr; }

NiObject* NiTimeController::TargetObject() const { return m_pTarget; }

void NiTimeController::SetFlagBit0(int iValue)
{
    SetBit(ANIMTYPE_MASK, iValue != 0);
    SetActive(iValue == 0);
}

NiTimeController::CycleType NiTimeController::GetCycleType() const
{
    unsigned uiCycle = (m_usFlags & CYCLETYPE_MASK) >> CYCLETYPE_POS;
    // The two-bit field can hold 3, which has no name of its own and counts as CLAMP, just as
    // WrapCycle passes both through.
    return uiCycle >= CLAMP ? CLAMP : static_cast<CycleType>(uiCycle);
}

void NiTimeController::SetCycleType(CycleType eType)
{
    // The other flags are kept: the default 0x2C, which is CLAMP, becomes 0x28 for LOOP and 0x2A
    // for REVERSE.
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~CYCLETYPE_MASK) | (eType << CYCLETYPE_POS));
}

// Scales each time step rather than the whole time, so a changed frequency affects only the time
// that follows and causes no jump. Each call moves m_fLastTime and m_fAccumTime on.
float NiTimeController::ComputeScaledTime(float fTime)
{
    if (m_fStartTime == -FLT_MAX)
        m_fStartTime = fTime;
    float fDelta;
    if (m_fLastTime == -FLT_MAX) {
        m_fAccumTime = 0.0f;
        // APP_INIT counts from its first update, APP_TIME from application time 0. With frequency
        // 2 and a first time of 10, APP_INIT accumulates 0 and APP_TIME 20; at 10.5 they hold 1
        // and 21.
        fDelta = GetAnimType() == APP_INIT ? 0.0f : fTime;
    } else {
        fDelta = fTime - m_fLastTime;
    }
    m_fAccumTime += fDelta * m_fFrequency;
    m_fLastTime = fTime;
    float fUnwrapped = m_fAccumTime + m_fPhase;

    unsigned uiCycle = (m_usFlags & CYCLETYPE_MASK) >> CYCLETYPE_POS;
    bool bBackwards = GetPlayBackwards();
    // These five values are all that the code below depends on, so a new input there must join the
    // comparison. The accumulated time is updated before this point because it belongs to the
    // controller and has to advance on a hit too.
    if (gkMemo.m_fLo == m_fLoKeyTime && gkMemo.m_fHi == m_fHiKeyTime && gkMemo.m_fUnwrapped == fUnwrapped &&
        gkMemo.m_uiCycle == uiCycle && gkMemo.m_bBackwards == bBackwards)
        return gkMemo.m_fResult;

    float fResult = WrapCycle(fUnwrapped, m_fLoKeyTime, m_fHiKeyTime, uiCycle);
    // This is where CLAMP takes effect, since WrapCycle leaves its time alone.
    if (fResult > m_fHiKeyTime)
        fResult = m_fHiKeyTime;
    else if (fResult < m_fLoKeyTime)
        fResult = m_fLoKeyTime;
    if (bBackwards)
        fResult = m_fHiKeyTime - (fResult - m_fLoKeyTime);

    gkMemo = {m_fLoKeyTime, m_fHiKeyTime, fUnwrapped, uiCycle, bBackwards, fResult};
    return fResult;
}

// The active flag is tested first, so a forced update does not wake a stopped controller. The
// force flag is used up only when an update goes ahead.
bool NiTimeController::SkipUpdate(float fTime)
{
    if (!GetActive())
        return true;
    if (fTime == m_fLastTime && !m_bForceNextUpdate)
        return true;
    if (m_bComputeScaledTime) {
        float fScaled = ComputeScaledTime(fTime);
        // A clamped controller resting at the end of its range stops here, as its key time no
        // longer changes.
        if (fScaled == m_fLastScaledTime && !m_bForceNextUpdate)
            return true;
        m_fLastScaledTime = fScaled;
    }
    m_bForceNextUpdate = false;
    return false;
}

void NiTimeController::CopyTimingTo(NiTimeController* pkDest, float fBegin, float fEnd, bool bLoop) const
{
    pkDest->SetBit(ANIMTYPE_MASK, GetAnimType() == APP_INIT);
    // An APP_INIT copy stays inactive until Start is called.
    pkDest->SetActive(GetAnimType() == APP_TIME);
    pkDest->SetCycleType(bLoop ? LOOP : CLAMP);
    pkDest->m_fFrequency = m_fFrequency;
    pkDest->m_fPhase = m_fPhase;
    pkDest->m_fLoKeyTime = 0.0f;
    // The keys of a sub-controller are shifted to start at 0, so a cut from 2 to 5 gets the range
    // 0 to 3.
    pkDest->m_fHiKeyTime = fEnd - fBegin;
}

void NiTimeController::StartAnimations(NiObjectNET* pkObject, float fTime)
{
    if (!pkObject)
        return;
    for (NiTimeController* pkController = pkObject->GetControllers(); pkController;
         pkController = pkController->GetNext())
        pkController->Start(fTime);
    NiAVObject* pkAV = NiDynamicCast<NiAVObject>(static_cast<NiObject*>(pkObject));
    if (!pkAV)
        return;
    for (uint32_t i = 0; i < pkAV->GetPropertyCount(); ++i) {
        NiProperty* pkProperty = pkAV->GetPropertyAt(i);
        if (pkProperty && pkProperty->GetControllers())
            StartAnimations(pkProperty, fTime);
    }
    NiNode* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkAV));
    if (!pkNode)
        return;
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
        StartAnimations(pkNode->GetChildAt(i), fTime);
}

unsigned NiTimeController::CountControllers(const NiTimeController* pkFirst)
{
    unsigned uiCount = 0;
    for (const NiTimeController* pkController = pkFirst; pkController; pkController = pkController->GetNext())
        ++uiCount;
    return uiCount;
}

// A target pointer alone does not prove membership: CopyInto and ResolveLinks set it without
// pushing the controller onto the chain.
bool NiTimeController::IsHeldByTarget() const
{
    if (!m_pTarget)
        return false;
    for (const NiTimeController* pkController = m_pTarget->GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        if (pkController == this)
            return true;
    }
    return false;
}

void NiTimeController::ForgetTarget(NiTimeController* pkFirst, const NiObjectNET* pkTarget)
{
    for (NiTimeController* pkController = pkFirst; pkController; pkController = pkController->GetNext()) {
        // The target is a bare pointer that would dangle once the target is gone. Controllers
        // naming another target keep theirs.
        if (pkController->m_pTarget == pkTarget)
            pkController->m_pTarget = nullptr;
    }
}

// The last scaled time and the force flag are not copied, so the copy keeps the values it was
// constructed with.
void NiTimeController::CopyInto(NiTimeController* pkCopy, NiCopyContext& kContext) const
{
    NiObject::CopyInto(pkCopy, kContext);
    pkCopy->m_usFlags = m_usFlags;
    pkCopy->m_fFrequency = m_fFrequency;
    pkCopy->m_fPhase = m_fPhase;
    pkCopy->m_fLoKeyTime = m_fLoKeyTime;
    pkCopy->m_fHiKeyTime = m_fHiKeyTime;
    pkCopy->m_fStartTime = m_fStartTime;
    pkCopy->m_fLastTime = m_fLastTime;
    pkCopy->m_fAccumTime = m_fAccumTime;
    NiObject* pkTargetCopy = nullptr;
    // The target is found only if the context already maps it to a copy; otherwise the copy's
    // target is left as it was. The equal class makes the cast below valid.
    if (m_pTarget && kContext.GetAt(m_pTarget, pkTargetCopy) && pkTargetCopy &&
        pkTargetCopy->GetClassInfo() == m_pTarget->GetClassInfo())
        pkCopy->m_pTarget = static_cast<NiObjectNET*>(pkTargetCopy);
    if (m_spNext)
        pkCopy->m_spNext = static_cast<NiTimeController*>(m_spNext->MakeCopy(kContext));
}

void NiTimeController::FixCopy(NiCopyContext& kContext) const
{
    NiObject::FixCopy(kContext);
    if (m_spNext)
        m_spNext->FixCopy(kContext);
}

bool NiTimeController::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const NiTimeController* pkController = static_cast<const NiTimeController*>(pkOther);
    // The active flag is left out, like the start, last and accumulated times, so running state
    // does not affect equality. Targets are compared only for being present or absent.
    constexpr uint16_t usCompared = ANIMTYPE_MASK | CYCLETYPE_MASK | DIRECTION_MASK | MANAGERCONTROLLED_MASK;
    return (m_usFlags & usCompared) == (pkController->m_usFlags & usCompared) &&
           m_fFrequency == pkController->m_fFrequency && m_fPhase == pkController->m_fPhase &&
           m_fLoKeyTime == pkController->m_fLoKeyTime && m_fHiKeyTime == pkController->m_fHiKeyTime &&
           (m_pTarget == nullptr) == (pkController->m_pTarget == nullptr);
}

bool NiTimeController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream))
        return false;
    if (m_spNext)
        m_spNext->EnlistLinked(kStream);
    return true;
}

void NiTimeController::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    kStream.ReadLink();
    kStream.Read(m_usFlags);
    kStream.Read(m_fFrequency);
    kStream.Read(m_fPhase);
    kStream.Read(m_fLoKeyTime);
    kStream.Read(m_fHiKeyTime);
    kStream.ReadLink();
    uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion == NiStreamVersion(10, 0, 1, 1)) {
        uint8_t ucBackwards = 0;
        kStream.Read(ucBackwards);
        SetPlayBackwards(ucBackwards != 0);
    } else if (uiVersion < NiStreamVersion(10, 0, 1, 1)) {
        // Older words lack the direction bit, so bit 4 and above move up by one to make room for
        // it: 0x1C becomes 0x2C.
        m_usFlags = static_cast<uint16_t>(((m_usFlags >> 4) << 5) | (m_usFlags & 0x0F));
    }
    if (uiVersion < NiStreamVersion(10, 0, 1, 2)) {
        // Saved before the mask, because older subclass bodies still need the upper bits that the
        // next line clears.
        ms_usStreamedFlagWord = m_usFlags;
        m_usFlags &= 0x1F;
    }
    if (uiVersion < NiStreamVersion(10, 0, 1, 3))
        SetManagerControlled(true);
}

void NiTimeController::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    auto* pkNextController = kStream.NextLinkedAs<NiTimeController>("a controller's next link is not a controller");
    // A loop would keep chain walks such as CountControllers from ending, so the link is refused
    // and m_spNext stays as it was.
    if (kStream.NextLinkClosesLoop(this, pkNextController))
        kStream.Fail("a controller's next link closes a loop in its chain");
    else
        m_spNext = pkNextController;
    // Assigned directly, so that SetTarget does not push the controller while links are being
    // restored. MarkTargetDataVolatile below reads this pointer.
    m_pTarget = kStream.NextLinkedAs<NiObjectNET>("a controller's target is not a named object");
    if (kStream.GetFileVersion() < NiStreamVersion(10, 0, 1, 16) && m_pTarget && ModifiesGeometry())
        MarkTargetDataVolatile();
}

void NiTimeController::DetachLinks()
{
    NiObject::DetachLinks();
    m_spNext = nullptr;
    m_pTarget = nullptr;
}

void NiTimeController::WriteBody(NiObjectStream& kStream) const
{
    // The order must match ReadBody. The direction and manager flags travel inside the flag word,
    // as in the newest layout read there.
    NiObject::WriteBody(kStream);
    kStream.WriteLink(m_spNext);
    kStream.Write(m_usFlags);
    kStream.Write(m_fFrequency);
    kStream.Write(m_fPhase);
    kStream.Write(m_fLoKeyTime);
    kStream.Write(m_fHiKeyTime);
    kStream.WriteLink(m_pTarget);
}

void NiTimeController::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTimeController"));
    kTexts.Add(NiDescribeFormat("%s = %g", "m_fFrequency", static_cast<double>(m_fFrequency)));
    kTexts.Add(NiDescribeFormat("%s = %g", "m_fPhase", static_cast<double>(m_fPhase)));
    kTexts.Add(NiDescribeFormat("%s = %g", "m_fLoKeyTime", static_cast<double>(m_fLoKeyTime)));
    kTexts.Add(NiDescribeFormat("%s = %g", "m_fHiKeyTime", static_cast<double>(m_fHiKeyTime)));
    kTexts.Add(NiDescribeFormat("%s = %g", "m_fStartTime", static_cast<double>(m_fStartTime)));
    kTexts.Add(NiDescribeFormat("%s = %g", "m_fLastTime", static_cast<double>(m_fLastTime)));
    kTexts.Add(NiDescribePointer("m_pTarget", m_pTarget));
    kTexts.Add(NiDescribeText("anim type", GetAnimType() == APP_TIME ? "APP_TIME" : "APP_INIT"));
    // Four names cover every value of the two-bit field, so the index stays in bounds.
    static const char* const apcCycles[] = {"LOOP", "REVERSE", "CLAMP", "CLAMP"};
    kTexts.Add(NiDescribeText("cycle type", apcCycles[(m_usFlags & CYCLETYPE_MASK) >> CYCLETYPE_POS]));
    kTexts.Add(NiDescribeBool("Play Backwards", GetPlayBackwards()));
    kTexts.Add(NiDescribeBool("Manager Update", GetManagerControlled()));
}
