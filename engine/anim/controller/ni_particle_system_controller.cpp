/*
 * Simulates particles stored in two parallel places: records in m_kParticles and vertices in the
 * target's particle data. Update handles wrapping, the linked controller and warm-up, then calls
 * UpdateParticles, which ages and moves the live records, emits new ones and refreshes the bound.
 * UpdateParticle may kill a record through RemoveParticle, after SpawnParticles has added its
 * children. Live records fill the front of the array, and m_iCurrentParticle lets a removal steer
 * the loop that is running. AfterLinks checks and finishes a loaded system before it is used.
 */
#include "engine/anim/controller/ni_particle_system_controller.h"

#include <cfloat>
#include <cmath>

#include "engine/anim/controller/ni_copy_loop.h"
#include "engine/anim/particle/ni_particle_collider.h"
#include "engine/anim/particle/ni_particle_modifier.h"
#include "engine/anim/particle/ni_particle_random.h"
#include "engine/anim/particle/ni_particle_rotation.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particle_meshes.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiParticleSystemController, NiTimeController)
NI_IMPLEMENT_CREATE(NiParticleSystemController)

namespace {

// One thirtieth of a second, the step at which warm-up replays the time before the first update.
constexpr float kWarmUpStep = 0.033333335f;
constexpr uint16_t kChangedMask = 0x0007;

// The matrix whose product with w is k x w.
NiMat3x3 CrossMatrix(const NiVec3& k)
{
    return NiMat3x3(0.0f, -k.z, k.y, k.z, 0.0f, -k.x, -k.y, k.x, 0.0f);
}

}  // namespace

NiParticleSystemController::NiParticleSystemController() = default;

NiParticleSystemController::~NiParticleSystemController() = default;

// Gives null when the target is not a particle geometry or its model data is of another class, so
// callers must test the result.
NiParticlesData* NiParticleSystemController::GetParticleData() const
{
    NiParticles* pkParticles = GetTargetAs<NiParticles>();
    return pkParticles ? NiDynamicCast<NiParticlesData>(pkParticles->GetModelData()) : nullptr;
}

bool NiParticleSystemController::ModifiesGeometry() const { return true; }

bool NiParticleSystemController::SupportsSequences() const { return false; }

bool NiParticleSystemController::TargetIsValid() const
{
    return GetTargetAs<NiParticles>() != nullptr;
}

// Makes fresh records and drops the live ones. The vector's size and m_usNumParticles must stay
// equal, since loops and the stream rely on it.
void NiParticleSystemController::ResizeRecords(uint16_t usCount)
{
    m_kParticles.assign(usCount, NiParticleInfo());
    m_usNumParticles = usCount;
    m_usNumValid = 0;
    m_iCurrentParticle = 0;
}

void NiParticleSystemController::SetTarget(NiObjectNET* pkTarget)
{
    NiTimeController::SetTarget(pkTarget);
    if (!GetTarget())
        return;
    NiParticlesData* pkData = GetParticleData();
    // One record for each vertex, so a live particle can always be given a vertex of its own.
    // Without particle data there are no records and nothing is emitted.
    ResizeRecords(pkData ? pkData->GetVertexCount() : 0);
    if (pkData)
        pkData->SetActiveVertexCount(0);
}

void NiParticleSystemController::Update(float fTime)
{
    if (SkipUpdate(fTime))
        return;
    float fScaled = m_fLastScaledTime;
    NiParticlesData* pkData = GetParticleData();
    // Scaled time running backwards means the animation has wrapped. The old particles are dropped
    // and the system is warmed up again from m_fEmitStart.
    if (fScaled < m_fLastUpdateTime && m_bResetOnWrap) {
        m_usNumValid = 0;
        if (pkData)
            pkData->SetActiveVertexCount(0);
        m_bWarmUp = true;
    }
    // The linked controller runs first, with this controller's scaled time rather than the raw
    // time.
    if (m_spLinkedController)
        m_spLinkedController->Update(fScaled);
    // Replays the time since emission started, so that a system first seen late is already
    // populated. With m_fEmitStart 0 and a scaled time of 0.1 the loop runs at about 0, 0.033 and
    // 0.067, and the call below does 0.1. The first of these calls clears m_bWarmUp.
    if (m_bWarmUp) {
        float fStep = m_fEmitStart;
        m_fLastUpdateTime = fStep;
        while (fScaled - fStep > 0.0001f) {
            UpdateParticles(fStep);
            fStep += kWarmUpStep;
        }
    }
    UpdateParticles(fScaled);
    // Adds to the flags already set, so changes marked by others and not yet handled are kept.
    if (pkData)
        pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetDirtyFlags() | kChangedMask));
}

float NiParticleSystemController::BirthRate() const
{
    if (m_bUseBirthRate)
        return m_fBirthRate;
    // When the animation is no longer than a life, all records are spread over the emission
    // window. Otherwise a life's worth of births fills them: 100 records with a life span of 2
    // give 50 births per unit of time.
    if (m_fHiKeyTime - m_fLoKeyTime <= m_fLifeSpan)
        return static_cast<float>(m_usNumParticles) / (m_fEmitStop - m_fEmitStart);
    return static_cast<float>(m_usNumParticles) / m_fLifeSpan;
}

// Expresses the emitter's rotation and position in the target's model space, where the vertices
// live. Without an emitter, or a scene object as target, the result is the identity and a zero
// offset.
void NiParticleSystemController::EmitterFrame(NiMat3x3& kRotation, NiVec3& kOffset) const
{
    kRotation = NiMat3x3::IDENTITY;
    kOffset = NiVec3::ZERO;
    NiAVObject* pkTarget = GetTargetAs<NiAVObject>();
    if (!m_pkEmitter || !pkTarget)
        return;
    NiXform kParent;
    if (pkTarget->GetParent())
        kParent = pkTarget->GetParent()->GetWorldTransform();
    NiXform kLocal = pkTarget->GetLocalTransform();
    NiXform kEmitter = m_pkEmitter->GetWorldTransform();
    // The target's world rotation is built from its parent's world and its own local transform, so
    // the target's own world transform is not read.
    NiMat3x3 kModelToWorld = kParent.m_kRotate.Times(kLocal.m_kRotate);
    kRotation = kModelToWorld.TransposeTimes(kEmitter.m_kRotate);
    // Undoes the parent's translation, then both rotations, then the local translation. With no
    // rotations, a parent at the origin, the target at (1,0,0) and the emitter at (3,0,0), the
    // offset is (2,0,0).
    kOffset = kModelToWorld.TransposeApply(kEmitter.m_kTranslate - kParent.m_kTranslate) -
              kLocal.m_kRotate.TransposeApply(kLocal.m_kTranslate);
}

void NiParticleSystemController::UpdateParticles(float fTime)
{
    NiParticlesData* pkData = GetParticleData();
    // Starting both clocks at fTime makes the first warm-up call emit nothing, because its birth
    // window is empty.
    if (m_bWarmUp) {
        m_fLastUpdateTime = fTime;
        m_fLastBirthTime = fTime;
    }
    float fPeriod = 0.0f;
    if (fTime < m_fLastUpdateTime) {
        fPeriod = (m_fHiKeyTime - m_fLoKeyTime) * m_fFrequency;
        if (m_bResetOnWrap) {
            m_fLastBirthTime = 0.0f;
            m_fLastUpdateTime = 0.0f;
            if (pkData)
                pkData->SetActiveVertexCount(0);
            m_usNumValid = 0;
        } else {
            // Moves the last update into the previous cycle so that the step stays positive. With
            // keys from 0 to 10, frequency 1, a last update at 9.9 and fTime 0.1, it becomes -0.1
            // and particles age by 0.2.
            m_fLastUpdateTime -= fPeriod;
        }
    }

    // The index is a member because RemoveParticle steps it back. Removing a record puts the last
    // live one in its slot, and the step back makes the loop visit that slot again instead of
    // passing over it. The first record is handled with the index already at 1, so its removal
    // gives 0 and the loop starts there.
    m_iCurrentParticle = 0;
    if (m_usNumValid > 0 && !m_kParticles.empty()) {
        m_iCurrentParticle = 1;
        UpdateParticle(fTime, fPeriod, m_kParticles[0], pkData, false);
        while (m_iCurrentParticle >= 0 && m_iCurrentParticle < m_usNumValid) {
            UpdateParticle(fTime, fPeriod, m_kParticles[static_cast<size_t>(m_iCurrentParticle)], pkData, false);
            ++m_iCurrentParticle;
        }
    }

    // A zero or unbounded rate (no emission window, zero life span) emits nothing.
    float fRate = BirthRate();
    uint32_t uiBirths = 0;
    // Outside the emission window the birth clock just follows the time, so no births pile up.
    float fNewBirth = fTime;
    if (fTime >= m_fEmitStart && std::isfinite(fRate) && fRate > 0.0f) {
        float fFrom = std::max(m_fEmitStart, m_fLastBirthTime);
        float fTo = std::min(fTime, m_fEmitStop);
        if (fTo > fFrom) {
            double dBirths = static_cast<double>(fTo - fFrom) * static_cast<double>(fRate);
            // A product of 2^32 or more does not fit the cast and gives no births. Below that the
            // count is taken modulo 65536, so 70000 becomes 4464.
            uiBirths = dBirths < 4294967296.0 ? static_cast<uint32_t>(dBirths) % 65536u : 0u;
            // Advances by whole births only, so the remainder counts towards the next update. At a
            // rate of 30, from a last birth at 1.0 to time 1.05, 1.5 births give one particle and
            // a new birth time of about 1.033.
            fNewBirth = m_fLastBirthTime + static_cast<float>(uiBirths) / fRate;
        }
    }

    NiMat3x3 kRotation;
    NiVec3 kOffset;
    EmitterFrame(kRotation, kOffset);
    float fOldBirth = m_fLastBirthTime;
    for (uint32_t i = 0; i < uiBirths && pkData; ++i) {
        // The emitter leaves one record free: with 100 records it stops at 99 live. Children from
        // SpawnParticles may still take the last one.
        if (m_usNumValid + 1 >= m_usNumParticles)
            break;
        NiParticleInfo* pkParticle = AddParticle(fTime, fOldBirth, kRotation, kOffset, nullptr);
        if (pkParticle)
            UpdateParticle(fTime, 0.0f, *pkParticle, pkData, true);
    }
    m_fLastBirthTime = fNewBirth;

    if (pkData) {
        NiSphere& kBound = pkData->GetBound();
        if (m_bStaticBound) {
            kBound.m_fRadius = m_kStaticBound.m_fRadius;
            kBound.m_kCenter = m_kStaticBound.m_kCenter + kOffset;
        } else {
            kBound.FitPoints(pkData->GetActiveVertexCount(), pkData->GetVertices());
        }
    }
    // Set at the end, because UpdateParticle measures its step from the old value.
    m_fLastUpdateTime = fTime;
    m_bWarmUp = false;
}

void NiParticleSystemController::UpdateParticle(float fTime, float fPeriod, NiParticleInfo& kParticle,
                                                NiParticlesData* pkData, bool bJustBorn)
{
    float fPrev = m_fLastUpdateTime;
    // A newborn has lived just its age within this step, so it moves from its birth time and not
    // from the last update.
    if (bJustBorn)
        fPrev = fTime - kParticle.m_fAge;
    else
        kParticle.m_fAge += fTime - m_fLastUpdateTime;
    if (kParticle.m_fAge > kParticle.m_fLifeSpan) {
        // Children start at the moment of death, not at the current time: with fPeriod 0, fTime 5,
        // a life span of 2 and an age of 2.05 they are born at 4.95. They must be added before
        // RemoveParticle, which overwrites the parent's record.
        if (m_bSpawnOnDeath)
            SpawnParticles(fTime, fTime + kParticle.m_fLifeSpan - kParticle.m_fAge - fPeriod, kParticle);
        RemoveParticle(kParticle);
        return;
    }
    // Adding fPeriod undoes the wrap for this call: 0.1 + 10 = 10.1 follows on from a record last
    // updated at 9.9.
    if (m_spModifier)
        m_spModifier->Update(fTime + fPeriod, kParticle);
    float fHit = fTime;
    NiParticleCollider* pkHead = NiDynamicCast<NiParticleCollider>(static_cast<NiObject*>(m_spCollider));
    NiParticleCollider* pkHit = pkHead ? pkHead->FindCollision(fPrev, fHit, kParticle) : nullptr;
    if (pkHit) {
        if (!pkHit->Update(fTime + fPeriod, kParticle))
            return;
    } else {
        // Without a hit the particle travels the whole step from fPrev. With one, the move below
        // covers just the time after fHit.
        fHit = fPrev;
    }
    if (pkData && pkData->GetVertices() && kParticle.m_usVertex < pkData->GetVertexCount())
        pkData->GetVertices()[kParticle.m_usVertex] += kParticle.m_kVelocity * (fTime - fHit);
    kParticle.m_fLastUpdate = fTime;
}

// Appends a record and a vertex and returns the record, or null when there is no particle data, no
// free record or no free vertex. With pkParent null the particle comes from the emitter box,
// otherwise it is a child at its parent's place. The pointer stays good for this particle only
// until a removal shifts records.
NiParticleInfo* NiParticleSystemController::AddParticle(float fTime, float fLastBirth,
                                                        const NiMat3x3& kEmitterRotation,
                                                        const NiVec3& kEmitterOffset, NiParticleInfo* pkParent)
{
    NiParticlesData* pkData = GetParticleData();
    if (!pkData || m_usNumValid >= m_usNumParticles || m_usNumValid >= m_kParticles.size())
        return nullptr;
    // A birth time later than now belongs to the cycle before the wrap.
    if (fLastBirth > fTime)
        fLastBirth -= (m_fHiKeyTime - m_fLoKeyTime) * m_fFrequency;
    uint16_t usIndex = pkData->GetActiveVertexCount();
    if (usIndex >= pkData->GetVertexCount())
        return nullptr;
    NiParticleInfo& kParticle = m_kParticles[m_usNumValid];
    kParticle.m_usVertex = usIndex;
    pkData->SetActiveVertexCount(static_cast<uint16_t>(usIndex + 1));
    ++m_usNumValid;

    NiVec3* pkVertices = pkData->GetVertices();
    if (!pkParent) {
        // A random age within the interval since the last birth spreads particles along their
        // path, instead of bunching those born in one update.
        kParticle.m_fAge = NiParticleUnit() * (fTime - fLastBirth);
        // The speed variation is a full width, so speed 10 with variation 4 centres a band of
        // width 4 on 10. The two angle variations scale a signed draw instead, so they act on each
        // side of the angle.
        float fSpeed = (NiParticleUnit() - 0.5f) * m_fSpeedVar + m_fSpeed;
        float fDecl = NiParticleSigned() * m_fDeclinationVar + m_fDeclination;
        float fPlanar = NiParticleSigned() * m_fPlanarAngleVar + m_fPlanarAngle;
        // Declination is measured from +z and the planar angle turns around z from +x, both in
        // radians. Declination 0 sends particles along +z.
        kParticle.m_kVelocity = NiVec3(std::sin(fDecl) * std::cos(fPlanar), std::sin(fDecl) * std::sin(fPlanar),
                                       std::cos(fDecl)) * fSpeed;
        kParticle.m_fLifeSpan = (NiParticleUnit() - 0.5f) * m_fLifeSpanVar + m_fLifeSpan;
        kParticle.m_usGeneration = 0;
        kParticle.m_kRotationAxis = NiVec3::UNIT_X;
        NiVec3 kPosition;
        // The box is centred on the emitter's origin. Changing the order of these draws would
        // change which random value each coordinate gets.
        kPosition.y = (NiParticleUnit() - 0.5f) * m_fEmitterHeight;
        kPosition.x = (NiParticleUnit() - 0.5f) * m_fEmitterWidth;
        kPosition.z = (NiParticleUnit() - 0.5f) * m_fEmitterDepth;
        if (m_pkEmitter) {
            kParticle.m_kVelocity = kEmitterRotation.Apply(kParticle.m_kVelocity);
            kPosition = kEmitterRotation.Apply(kPosition) + kEmitterOffset;
        }
        if (pkVertices)
            pkVertices[usIndex] = kPosition;
        if (pkData->GetNormals())
            pkData->GetNormals()[usIndex] = m_kInitialNormal;
        if (pkData->GetColors())
            pkData->GetColors()[usIndex] = m_kInitialColor;
        if (pkData->GetRadii())
            pkData->GetRadii()[usIndex] = m_fInitialSize;
        if (pkData->GetSizes())
            pkData->GetSizes()[usIndex] = 1.0f;
    } else {
        // The parent's record may move while the child is added; copy it.
        NiParticleInfo kParent = *pkParent;
        kParticle.m_fAge = fTime - fLastBirth;
        // A child's speed is its parent's, raised by up to m_fSpeedChaos of it. Its direction is
        // first drawn in a cone around +z whose half angle is at most m_fDirChaos times pi, then
        // turned by kFrame.
        const NiVec3& v = kParent.m_kVelocity;
        float fSpeed = v.Length();
        float fNewSpeed = (1.0f + NiParticleUnit() * m_fSpeedChaos) * fSpeed;
        float fTheta = NiParticleUnit() * m_fDirChaos * NI_PI;
        float fPhi = NiParticleUnit() * NI_TWO_PI;
        NiVec3 kDir(std::sin(fTheta) * std::cos(fPhi), std::sin(fTheta) * std::sin(fPhi), std::cos(fTheta));
        NiMat3x3 kFrame;
        float fPlanar2 = v.x * v.x + v.y * v.y;
        NiVec3 k(v.y, -v.x, 0.0f);
        float fP = kDir.Cross(v).Dot(k);
        // A parent at rest, or one moving along z, has no frame to turn into.
        if (fSpeed > 0.0f && fPlanar2 > 0.0f && std::fabs(fP) > 0.0001f) {
            // Builds a rotation about k, which is v x z, from I, K and K squared without calling
            // sine or cosine. For v = (3,0,4) the speed is 5, fPlanar2 is 9 and c is (5 - 4) / 9;
            // the length of k over the speed, 0.6, is the sine. The sign of fP picks the sense of
            // the turn.
            NiMat3x3 kK = CrossMatrix(k);
            float c = (fSpeed - v.z) / fPlanar2;
            NiMat3x3 kK2c = kK.Times(kK).Scaled(c);
            if (fP > 0.0f)
                kFrame = NiMat3x3::IDENTITY.Plus(kK.Plus(kK2c).Scaled(1.0f / fSpeed));
            else
                kFrame = NiMat3x3::IDENTITY.Minus(kK.Minus(kK2c).Scaled(1.0f / fSpeed));
        } else if (v.z < 0.0f) {
            // The parent heads down z, so the cone around +z is mirrored to point the same way.
            kFrame = NiMat3x3::IDENTITY.Scaled(-1.0f);
        }
        kParticle.m_kVelocity = kFrame.Apply(kDir) * fNewSpeed;
        kParticle.m_fLifeSpan = (NiParticleUnit() - 0.5f) * m_fLifeSpanVar + m_fLifeSpan;
        kParticle.m_usGeneration = static_cast<uint16_t>(kParent.m_usGeneration + 1);
        kParticle.m_kRotationAxis = kParent.m_kRotationAxis;
        uint16_t usFrom = kParent.m_usVertex;
        if (pkVertices)
            pkVertices[usIndex] = pkVertices[usFrom];
        if (pkData->GetNormals())
            pkData->GetNormals()[usIndex] = pkData->GetNormals()[usFrom];
        if (pkData->GetColors())
            pkData->GetColors()[usIndex] = pkData->GetColors()[usFrom];
        if (pkData->GetRadii())
            pkData->GetRadii()[usIndex] = pkData->GetRadii()[usFrom];
        if (pkData->GetSizes())
            pkData->GetSizes()[usIndex] = pkData->GetSizes()[usFrom];
    }
    // Equals the birth time, which lets the modifiers see the particle's first step from its true
    // start. InitParticle comes after this, when the record is filled in.
    kParticle.m_fLastUpdate = fTime - kParticle.m_fAge;
    if (m_spModifier)
        m_spModifier->InitParticle(kParticle);
    return &kParticle;
}

void NiParticleSystemController::SpawnParticles(float fTime, float fSpawnTime, NiParticleInfo& kParent)
{
    // With the default limit of 1, emitted particles of generation 0 may spawn, but their children
    // of generation 1 may not.
    if (kParent.m_usGeneration >= m_usNumSpawnGenerations)
        return;
    // One draw decides for all the children of this parent, and the limit is a fraction, not a
    // value out of 100.
    if (NiParticleUnit() > m_fPercentageSpawned)
        return;
    uint32_t uiCount = m_usSpawnMultiplier;
    // The dying parent still holds its own record here, so that one does not count as free.
    uint32_t uiFree = m_usNumParticles > m_usNumValid ? m_usNumParticles - m_usNumValid : 0u;
    if (uiCount > uiFree)
        uiCount = uiFree;
    NiParticleInfo kParentCopy = kParent;
    for (uint32_t i = 0; i < uiCount; ++i)
        AddParticle(fTime, fSpawnTime, NiMat3x3::IDENTITY, NiVec3::ZERO, &kParentCopy);
}

void NiParticleSystemController::RemoveParticle(NiParticleInfo& kParticle)
{
    if (m_usNumValid == 0)
        return;
    --m_usNumValid;
    if (NiParticlesData* pkData = GetParticleData())
        pkData->RemoveParticle(kParticle.m_usVertex);
    // Fills the gap with the last live record so that live ones stay together. It takes over the
    // dead particle's vertex index, which relies on the data filling its own gap in the same way.
    // With five live, removing record 1 moves record 4 there with vertex 1.
    NiParticleInfo& kLast = m_kParticles[m_usNumValid];
    if (&kLast != &kParticle) {
        uint16_t usVertex = kParticle.m_usVertex;
        kParticle = kLast;
        kParticle.m_usVertex = usVertex;
    }
    --m_iCurrentParticle;
}

void NiParticleSystemController::ComputeStaticBound()
{
    NiParticlesData* pkData = GetParticleData();
    if (!pkData)
        return;
    float fSpan = m_fHiKeyTime - m_fLoKeyTime;
    if (!std::isfinite(fSpan) || fSpan < 0.0f)
        return;
    // The cast truncates towards zero, so a span of 2 gives 1 + 20 = 21 samples, both ends
    // included. The cap also ends the loop where fTime is too large for adding 0.1 to change it.
    int iCount = 1 - static_cast<int>(fSpan * -10.0f);
    bool bWarmUp = m_bWarmUp;
    bool bActive = GetActive();
    // Turned off while sampling so that UpdateParticles fits the bound to the real vertices
    // instead of copying the stored one.
    m_bStaticBound = false;
    SetActive(true);
    NiSphere kMerged;
    int iTaken = 0;
    for (float fTime = m_fLoKeyTime; fTime <= m_fHiKeyTime && iTaken < iCount; fTime += 0.1f) {
        Update(fTime);
        // The first sample replaces the default sphere, which would otherwise be merged into the
        // result.
        if (iTaken == 0)
            kMerged = pkData->GetBound();
        else
            kMerged.Merge(pkData->GetBound());
        ++iTaken;
    }
    m_kStaticBound = kMerged;
    // Five percent of slack covers movement between samples.
    m_kStaticBound.m_fRadius *= 1.05f;
    pkData->GetBound() = m_kStaticBound;
    m_bStaticBound = true;
    SetActive(bActive);
    // Restored so that a system which had yet to warm up still does so at its first real update.
    m_bWarmUp = bWarmUp;
}

void NiParticleSystemController::AfterLinks(NiObjectStream& kStream)
{
    NiTimeController::AfterLinks(kStream);
    // The linked controller is updated and copied along with this one.
    if (NiCopyComesBack(this)) {
        // A chain leading back here would make MakeCopy call itself without end.
        kStream.Fail(kCopyLoopReason);
        return;
    }
    // Its updates reach the linked controller's target, which must not end
    // while the link stays.
    if (m_spLinkedController && m_spLinkedController->GetTarget() && !m_spLinkedController->IsHeldByTarget()) {
        kStream.Fail("a linked particle controller's target does not hold it in its controller chain");
        return;
    }
    if (!NiIsExactKind(&NiParticleMeshes::ms_kClassInfo, GetTarget())) {
        ObjectRef<NiParticleModifier> spModifier = m_spModifier;
        while (spModifier) {
            // The next link is taken first because Detach may unlink the modifier, and the
            // references keep both alive meanwhile.
            ObjectRef<NiParticleModifier> spNext = spModifier->GetNext();
            if (NiIsKindOf(&NiParticleRotation::ms_kClassInfo, spModifier))
                spModifier->Detach(this);
            spModifier = spNext;
        }
    }
    NiParticlesData* pkData = GetParticleData();
    if (!pkData)
        return;
    // A zero radius means there is no stored bound to use, so one is computed by running the
    // animation. Otherwise the loaded bound is taken as it is.
    if (m_bStaticBound && pkData->GetBound().m_fRadius == 0.0f)
        ComputeStaticBound();
    else
        m_kStaticBound = pkData->GetBound();
}
