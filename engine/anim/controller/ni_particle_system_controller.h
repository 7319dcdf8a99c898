/*
 * Declares the particle controller with its emitter settings, its live records and its chains of
 * modifiers and colliders. Settings are public and are read on each update or birth, so a change
 * affects later steps and not the velocity or life span a particle has already drawn. The private
 * counters, records and clocks depend on each other and are changed together by the methods.
 * SetTarget sizes the records from the target's particle data, so it has to come before updates
 * can emit anything.
 */
#pragma once

#include <vector>

#include "engine/anim/particle/ni_particle_info.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_sphere.h"

class NiAVObject;
class NiParticleCollider;
class NiParticleModifier;
class NiParticlesData;

// Runs a particle system: ages and moves the live particles of its target
// particle geometry, runs the modifier and collider chains on them, kills
// the old ones (optionally spawning children) and emits new ones from an
// emitter box. Random draws come from the runtime's 15-bit generator.
class NiParticleSystemController : public NiTimeController {
    NI_DECLARE_CLASS(NiParticleSystemController);
    NI_DECLARE_CREATE;

public:
    NiParticleSystemController();
    ~NiParticleSystemController() override;

    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool ModifiesGeometry() const override;
    bool SupportsSequences() const override;
    bool TargetIsValid() const override;

    // A bound covering the whole animation, sampled every 0.1 s.
    void ComputeStaticBound();
    NiParticleInfo* AddParticle(float fTime, float fLastBirth, const NiMat3x3& kEmitterRotation,
                                const NiVec3& kEmitterOffset, NiParticleInfo* pkParent);
    void SpawnParticles(float fTime, float fSpawnTime, NiParticleInfo& kParent);
    void RemoveParticle(NiParticleInfo& kParticle);
    void UpdateParticles(float fTime);
    void UpdateParticle(float fTime, float fPeriod, NiParticleInfo& kParticle, NiParticlesData* pkData,
                        bool bJustBorn);

    NiParticlesData* GetParticleData() const;
    // Gives the head reference itself, so a caller can put a new first modifier in the chain or
    // take it off.
    ObjectRef<NiParticleModifier>& ModifierChain() { return m_spModifier; }
    ObjectRef<NiParticleModifier>& ColliderChain() { return m_spCollider; }
    NiParticleModifier* GetModifiers() const { return m_spModifier; }
    NiParticleModifier* GetColliders() const { return m_spCollider; }
    NiTimeController* GetLinkedController() const { return m_spLinkedController; }
    void SetLinkedController(NiTimeController* pkController) { m_spLinkedController = pkController; }
    NiAVObject* GetEmitter() const { return m_pkEmitter; }
    void SetEmitter(NiAVObject* pkEmitter) { m_pkEmitter = pkEmitter; }
    uint16_t GetNumParticles() const { return m_usNumParticles; }
    uint16_t GetNumValid() const { return m_usNumValid; }
    // Just the first GetNumValid() entries are live, and their order changes when a particle is
    // removed.
    const NiParticleInfo* GetParticles() const { return m_kParticles.data(); }
    float GetLastBirthTime() const { return m_fLastBirthTime; }
    const NiSphere& GetStaticBound() const { return m_kStaticBound; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void Describe(NiTextList& kTexts) const override;
    void FixCopy(NiCopyContext& kContext) const override;
    void AfterLinks(NiObjectStream& kStream) override;

    // Emitter settings, set directly by code that builds a system.
    float m_fSpeed = 0.0f;
    // Full width of the band around m_fSpeed; m_fLifeSpanVar works the same way around
    // m_fLifeSpan.
    float m_fSpeedVar = 0.0f;
    float m_fDeclination = 0.0f;
    // Scales a signed draw, so it applies to either side of m_fDeclination, in radians.
    float m_fDeclinationVar = 0.0f;
    float m_fPlanarAngle = 0.0f;
    float m_fPlanarAngleVar = 0.0f;
    NiVec3 m_kInitialNormal = NiVec3::UNIT_X;
    NiRGBA m_kInitialColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fInitialSize = 1.0f;
    // Births happen between these two times, in scaled time. The defaults give an empty window, so
    // nothing is emitted until they are set.
    float m_fEmitStart = 0.0f;
    float m_fEmitStop = 0.0f;
    bool m_bResetOnWrap = false;
    // Births per unit of scaled time, used only with m_bUseBirthRate; otherwise the rate follows
    // from the record count.
    float m_fBirthRate = 0.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLifeSpanVar = 0.0f;
    bool m_bUseBirthRate = false;
    bool m_bSpawnOnDeath = false;
    float m_fEmitterWidth = 0.0f;
    float m_fEmitterHeight = 0.0f;
    float m_fEmitterDepth = 0.0f;
    uint16_t m_usNumSpawnGenerations = 1;
    float m_fPercentageSpawned = 1.0f;
    // Children per dead particle. At the default 0 none appear, even with m_bSpawnOnDeath set.
    uint16_t m_usSpawnMultiplier = 0;
    float m_fSpeedChaos = 0.0f;
    float m_fDirChaos = 0.0f;
    // When set, updates place the stored bound at the emitter's offset instead of fitting the
    // vertices each time.
    bool m_bStaticBound = true;

private:
    void ResizeRecords(uint16_t usCount);
    void EmitterFrame(NiMat3x3& kRotation, NiVec3& kOffset) const;
    float BirthRate() const;

    // Not counted as a reference, unlike the chains below.
    NiAVObject* m_pkEmitter = nullptr;
    // Total records, live or not; equal to the size of m_kParticles.
    uint16_t m_usNumParticles = 0;
    // Live records, which occupy indices 0 up to this count.
    uint16_t m_usNumValid = 0;
    std::vector<NiParticleInfo> m_kParticles;
    ObjectRef<NiTimeController> m_spLinkedController;
    ObjectRef<NiParticleModifier> m_spModifier;
    ObjectRef<NiParticleModifier> m_spCollider;

    // The loop position in UpdateParticles, which RemoveParticle moves back.
    int m_iCurrentParticle = 0;
    NiSphere m_kStaticBound;
    // True until the first UpdateParticles call, and set again when a wrap resets the system.
    bool m_bWarmUp = true;
    float m_fLastBirthTime = 0.0f;
    float m_fLastUpdateTime = 0.0f;
};
