/*
 * Exercises particle emission, modifiers, colliders, saving and copying on small systems with
 * known numbers. System joins a root node, a particle geometry and a controller, and the tests
 * reach positions, sizes and colours through its data. Some cases drive the controller through
 * Update. Others hand a single NiParticleInfo straight to a modifier or collider, with velocity
 * and age in that record and the position in slot 0 of the geometry's arrays. Modifiers and
 * colliders form chains that SetOwner links to the controller.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/particle/ni_gravity.h"
#include "engine/anim/particle/ni_particle_bomb.h"
#include "engine/anim/particle/ni_particle_color_modifier.h"
#include "engine/anim/particle/ni_particle_grow_fade.h"
#include "engine/anim/particle/ni_particle_random.h"
#include "engine/anim/particle/ni_particle_rotation.h"
#include "engine/anim/particle/ni_planar_collider.h"
#include "engine/anim/particle/ni_spherical_collider.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_stream_error.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "tests/support/object_stream_bytes.h"

namespace {

// A particle geometry of the given capacity with colours and rotations, and
// its controller.
struct System {
    ObjectRef<NiNode> m_spRoot = new NiNode;
    ObjectRef<NiParticles> m_spParticles;
    ObjectRef<NiParticleSystemController> m_spController = new NiParticleSystemController;

    explicit System(uint16_t usCapacity)
    {
        // Every array has exactly usCapacity entries, because slots are addressed by particle
        // index.
        m_spParticles = new NiParticles(usCapacity, new NiVec3[usCapacity], new NiVec3[usCapacity],
                                        new NiRGBA[usCapacity], new NiQuat[usCapacity]);
        m_spRoot->AddChild(m_spParticles);
        m_spController->SetBeginKeyTime(0.0f);
        m_spController->SetEndKeyTime(10.0f);
        m_spController->m_bStaticBound = false;
        m_spController->SetTarget(m_spParticles);
    }
    NiParticlesData* Data() const { return static_cast<NiParticlesData*>(m_spParticles->GetModelData()); }
    // Births at a set rate until time 10.
    NiParticleSystemController& EmitAtRate(float fBirthRate, float fLifeSpan)
    {
        m_spController->m_bUseBirthRate = true;
        m_spController->m_fBirthRate = fBirthRate;
        m_spController->m_fLifeSpan = fLifeSpan;
        // This equals the end key time, so tests that stop at or before time 10 do not run past
        // the emission window.
        m_spController->m_fEmitStop = 10.0f;
        return *m_spController;
    }
};

// Checks active slots and ignores the rest of the arrays. A system with no active particles
// passes, so a caller that needs live ones has to check the count too.
bool AllFinite(const NiParticlesData* pkData)
{
    for (uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const NiVec3& v = pkData->GetVertices()[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    }
    return true;
}

}  // namespace

TEST(ParticleSystem, RandomDrawsFollowTheRuntimeGenerator)
{
    CrtSrand(1);
    // These are the first five values of the classic C runtime generator for seed 1. Dividing by
    // 32767 maps its range onto 0 to 1, so 41 becomes about 0.00125.
    const int aiExpected[] = {41, 18467, 6334, 26500, 19169};
    for (int iValue : aiExpected)
        EXPECT_FLOAT_EQ(NiParticleUnit(), static_cast<float>(iValue) / 32767.0f);
    // Seeding again makes 41 the next draw. The signed version maps it to 41 * 2 / 32767 - 1,
    // about -0.9975.
    CrtSrand(1);
    EXPECT_FLOAT_EQ(NiParticleSigned(), 41.0f * (2.0f / 32767.0f) - 1.0f);
}

TEST(ParticleSystem, BirthsLeaveTheLastSlotFreeAndCarryFractions)
{
    System kSystem(10);
    auto& kController = kSystem.EmitAtRate(1000.0f, 100.0f);
    kController.m_fSpeed = 1.0f;
    kController.Update(1.0f);
    // About a thousand births are due but only nine of the ten slots are filled. The controller's
    // count and the geometry's active count have to agree.
    EXPECT_EQ(kController.GetNumValid(), 9u);
    EXPECT_EQ(kSystem.Data()->GetActiveVertexCount(), 9u);

    System kFraction(50);
    auto& kSlow = kFraction.EmitAtRate(7.5f, 100.0f);
    // At 7.5 births a second, 0.75 of a particle is due by time 0.1 and 1.5 by time 0.2. The
    // fraction must carry over for the first birth to appear in the second step.
    kSlow.Update(0.0f);
    kSlow.Update(0.1f);
    EXPECT_EQ(kSlow.GetNumValid(), 0u);
    kSlow.Update(0.2f);
    EXPECT_EQ(kSlow.GetNumValid(), 1u);
    // The birth is dated to the moment it fell due, 1 / 7.5 or about 0.133, and not to the frame
    // time of 0.2.
    EXPECT_FLOAT_EQ(kSlow.GetLastBirthTime(), 1.0f / 7.5f);
}

TEST(ParticleSystem, ZeroRatesAndSpeedsStayFinite)
{
    System kSystem(8);
    auto& kController = *kSystem.m_spController;
    kController.m_bUseBirthRate = true;
    // An interval computed as 1 / rate would be infinite here, so a zero rate has to mean no
    // births.
    kController.m_fBirthRate = 0.0f;
    kController.Update(1.0f);
    EXPECT_EQ(kController.GetNumValid(), 0u);

    // Derived rate with an empty emission window and zero life span.
    System kDerived(8);
    kDerived.m_spController->Update(2.0f);
    EXPECT_EQ(kDerived.m_spController->GetNumValid(), 0u);

    // Children of a parent at rest, dying and spawning.
    System kSpawn(20);
    auto& kParent = kSpawn.EmitAtRate(10.0f, 0.2f);
    kParent.m_bSpawnOnDeath = true;
    kParent.m_usSpawnMultiplier = 2;
    kParent.m_fDirChaos = 0.5f;
    ObjectRef<NiSphericalCollider> spSphere = new NiSphericalCollider;
    spSphere->SetOwner(&kParent);
    // Twenty steps of 0.05 reach time 1, five times the life span of 0.2, so deaths and spawns
    // happen repeatedly.
    for (int i = 1; i <= 20; ++i)
        kParent.Update(0.05f * i);
    // This guards the next check, which would also pass on an empty system.
    EXPECT_GT(kParent.GetNumValid(), 0u);
    EXPECT_TRUE(AllFinite(kSpawn.Data()));
}

TEST(ParticleSystem, GrowFadeColourAndRotationModifiers)
{
    System kSystem(4);
    auto& kController = *kSystem.m_spController;
    kController.m_usNumSpawnGenerations = 0;
    ObjectRef<NiParticleGrowFade> spGrow = new NiParticleGrowFade;
    spGrow->m_fGrowTime = 2.0f;
    spGrow->m_fFadeTime = 1.0f;
    spGrow->SetOwner(&kController);
    // Setting the same owner twice must not link the modifier again. A second insertion at the
    // head would make it its own successor, and walking the chain would not end.
    spGrow->SetOwner(&kController);
    EXPECT_EQ(kController.GetModifiers(), spGrow.Get());
    EXPECT_EQ(spGrow->GetNext(), nullptr);

    ObjectRef<NiColorData> spColors = new NiColorData;
    NiColorKeys kKeys;
    kKeys.m_eType = KI_LINEAR;
    // The end colour lies outside 0 to 1 on purpose, to show clamping.
    kKeys.m_kKeys = {{0, {0, 0, 0, 1}}, {1, {2, 1, -1, 1}}};
    spColors->SetKeys(kKeys);
    ObjectRef<NiParticleColorModifier> spColor = new NiParticleColorModifier;
    spColor->SetColorData(spColors);
    spColor->SetOwner(&kController);
    // The newest modifier becomes the head. Updating the head below also runs the grow and fade
    // modifier behind it, so one call sets both size and colour.
    EXPECT_EQ(kController.GetModifiers(), spColor.Get());

    NiParticleInfo kParticle;
    kParticle.m_fLifeSpan = 4.0f;
    kParticle.m_fAge = 1.0f;
    kSystem.Data()->SetActiveVertexCount(1);
    kController.GetModifiers()->Update(1.0f, kParticle);
    // At age 1 of a grow time of 2 the size is half.
    EXPECT_FLOAT_EQ(kSystem.Data()->GetSizes()[0], 0.5f);
    // The colour is looked up by the share of life used, 1 / 4. That gives (0.5, 0.25, -0.25), and
    // the negative blue is clamped to 0.
    EXPECT_EQ(kSystem.Data()->GetColors()[0], (NiRGBA{0.5f, 0.25f, 0.0f, 1.0f}));
    // Growth is over and 0.5 of the life span is left, so a fade time of 1 again gives half size.
    kParticle.m_fAge = 3.5f;
    kController.GetModifiers()->Update(3.5f, kParticle);
    EXPECT_FLOAT_EQ(kSystem.Data()->GetSizes()[0], 0.5f);
    kParticle.m_fAge = 0.0f;
    kController.GetModifiers()->Update(0.0f, kParticle);
    // A newborn would have size 0, but a small floor keeps it above zero.
    EXPECT_FLOAT_EQ(kSystem.Data()->GetSizes()[0], 0.0001f);

    ObjectRef<NiParticleRotation> spRotation = new NiParticleRotation;
    spRotation->m_kInitialAxis = NiVec3::UNIT_Z;
    spRotation->m_fRotationSpeed = 1000.0f;
    spRotation->SetOwner(&kController);
    spRotation->InitParticle(kParticle);
    kParticle.m_fLastUpdate = 0.0f;
    spRotation->Update(1.0f, kParticle);
    // A unit quaternion whose w is 1 has no vector part, so this step at speed 1000 leaves the
    // particle unrotated.
    EXPECT_FLOAT_EQ(kSystem.Data()->GetRotations()[0].w, 1.0f);
}

TEST(ParticleSystem, BombAndGravityChangeVelocity)
{
    System kSystem(4);
    kSystem.Data()->SetActiveVertexCount(1);
    kSystem.Data()->GetVertices()[0] = NiVec3(3, 0, 0);
    ObjectRef<NiParticleBomb> spBomb = new NiParticleBomb;
    spBomb->m_fDuration = 1.0f;
    spBomb->m_fDeltaV = 2.0f;
    spBomb->m_fDecay = 1.0f;
    spBomb->SetOwner(kSystem.m_spController);
    NiParticleInfo kParticle;
    // A change of 2 over half of the one second duration adds 1, directed away from the bomb at
    // the origin and so along +x.
    spBomb->Update(0.5f, kParticle);
    EXPECT_EQ(kParticle.m_kVelocity, NiVec3(1, 0, 0));
    // Linear decay runs out at distance 1 and the particle is at distance 3, so the velocity stays
    // as it was.
    spBomb->m_eDecayType = NiParticleBomb::LINEAR;
    spBomb->Update(0.5f, kParticle);
    EXPECT_EQ(kParticle.m_kVelocity, NiVec3(1, 0, 0));
    // A particle at the bomb's centre is not pushed (and not made NaN).
    kSystem.Data()->GetVertices()[0] = NiVec3::ZERO;
    spBomb->m_eDecayType = NiParticleBomb::NONE;
    spBomb->Update(0.5f, kParticle);
    EXPECT_EQ(kParticle.m_kVelocity, NiVec3(1, 0, 0));

    ObjectRef<NiGravity> spGravity = new NiGravity;
    spGravity->m_kDirection = NiVec3(0, 0, -1);
    spGravity->SetOwner(kSystem.m_spController);
    NiParticleInfo kFalling;
    // Only the direction is set, so the expected -1.6 also rests on the gravity's default strength
    // over a one second step.
    spGravity->Update(1.0f, kFalling);
    EXPECT_FLOAT_EQ(kFalling.m_kVelocity.z, -1.6f);
}

TEST(ParticleSystem, ModifierChainsOfDifferentLengthsDoNotMatch)
{
    System kLong(4);
    System kShort(4);
    ObjectRef<NiGravity> spFirst = new NiGravity;
    ObjectRef<NiGravity> spSecond = new NiGravity;
    ObjectRef<NiGravity> spOnly = new NiGravity;
    spFirst->AttachTo(kLong.m_spController);
    spSecond->AttachTo(kLong.m_spController);
    spOnly->AttachTo(kShort.m_spController);
    NiParticleModifier* pkLongHead = kLong.m_spController->GetModifiers();
    NiParticleModifier* pkShortHead = kShort.m_spController->GetModifiers();
    ASSERT_NE(pkLongHead->GetNext(), nullptr);
    ASSERT_EQ(pkShortHead->GetNext(), nullptr);
    // The comparison is made from both sides, since either chain may be the one that runs out
    // first.
    EXPECT_FALSE(pkLongHead->Matches(pkShortHead));
    EXPECT_FALSE(pkShortHead->Matches(pkLongHead));
    // The tail of the long chain equals the short chain, which shows that the mismatches above
    // come from the length and not from the gravities themselves.
    EXPECT_TRUE(pkLongHead->GetNext()->Matches(pkShortHead));
}

TEST(ParticleSystem, CollidersBounceAndTheEarliestHitWins)
{
    System kSystem(4);
    auto& kController = *kSystem.m_spController;
    kSystem.Data()->SetActiveVertexCount(1);
    kSystem.Data()->GetVertices()[0] = NiVec3(0, 0, 1);
    // A 2 by 2 rectangle of a plane facing up.
    auto Rectangle = [](float fConstant) {
        ObjectRef<NiPlanarCollider> spRectangle = new NiPlanarCollider;
        spRectangle->m_kPlane = NiPlaneEq(NiVec3::UNIT_Z, fConstant);
        spRectangle->m_kXAxis = NiVec3::UNIT_X;
        spRectangle->m_kYAxis = NiVec3::UNIT_Y;
        spRectangle->m_fWidth = 2.0f;
        spRectangle->m_fHeight = 2.0f;
        return spRectangle;
    };
    ObjectRef<NiPlanarCollider> spFloor = Rectangle(0.0f);
    spFloor->m_fBounce = 0.5f;
    ObjectRef<NiPlanarCollider> spHigher = Rectangle(0.5f);
    spFloor->SetOwner(&kController);
    // Falling from z = 1 at speed 2, the particle meets this rectangle at z = 0.5 after 0.25 and
    // the floor after 0.5. The earlier hit must win whatever the order of the chain.
    spHigher->SetOwner(&kController);

    NiParticleInfo kParticle;
    kParticle.m_kVelocity = NiVec3(0, 0, -2);
    // FindCollision takes the end of the step in fEnd and replaces it with the hit time when it
    // finds one.
    float fEnd = 1.0f;
    auto* pkHead = static_cast<NiParticleCollider*>(kController.GetColliders());
    NiParticleCollider* pkHit = pkHead->FindCollision(0.0f, fEnd, kParticle);
    EXPECT_EQ(pkHit, spHigher.Get());
    EXPECT_FLOAT_EQ(fEnd, 0.25f);

    // The rectangle test accepts |r.x| below sqrt(2) for a width of 2.
    kSystem.Data()->GetVertices()[0] = NiVec3(1.3f, 0, 0.25f);
    // Clearing the owner takes the higher rectangle out of the chain, leaving the floor to be hit.
    spHigher->SetOwner(nullptr);
    // The last search left 0.25 here. It has to be reset, or the next search would cover a shorter
    // step.
    fEnd = 1.0f;
    pkHit = static_cast<NiParticleCollider*>(kController.GetColliders())->FindCollision(0.0f, fEnd, kParticle);
    ASSERT_EQ(pkHit, spFloor.Get());
    EXPECT_TRUE(pkHit->Update(0.5f, kParticle));
    // The downward speed of 2 is reversed and scaled by the bounce of 0.5, giving 1 upward.
    EXPECT_FLOAT_EQ(kParticle.m_kVelocity.z, 1.0f);

    // The bounced particle now rests on the floor, which would report it at
    // once; the sphere is tested alone.
    spFloor->SetOwner(nullptr);
    // A sphere collider with a particle at rest finds nothing.
    ObjectRef<NiSphericalCollider> spSphere = new NiSphericalCollider;
    spSphere->SetOwner(&kController);
    NiParticleInfo kResting;
    fEnd = 1.0f;
    EXPECT_EQ(spSphere->FindCollision(0.0f, fEnd, kResting), nullptr);
    // Inside the sphere, moving: the exit point is hit.
    kSystem.Data()->GetVertices()[0] = NiVec3::ZERO;
    kResting.m_kVelocity = NiVec3(4, 0, 0);
    fEnd = 1.0f;
    EXPECT_EQ(spSphere->FindCollision(0.0f, fEnd, kResting), spSphere.Get());
    // From the centre at speed 4, a hit at 0.25 is a distance of 1, the sphere's default radius.
    EXPECT_FLOAT_EQ(fEnd, 0.25f);
}

TEST(ParticleSystem, WholeSystemSavesLoadsAndMatches)
{
    System kSystem(16);
    auto& kController = *kSystem.m_spController;
    kController.m_bUseBirthRate = true;
    kController.m_fBirthRate = 20.0f;
    kController.m_fLifeSpan = 2.0f;
    kController.m_fEmitStop = 5.0f;
    kController.m_fSpeed = 3.0f;
    kController.m_fDeclinationVar = 0.5f;
    ObjectRef<NiParticleGrowFade> spGrow = new NiParticleGrowFade;
    spGrow->SetOwner(&kController);
    ObjectRef<NiGravity> spGravity = new NiGravity;
    spGravity->m_kDirection = NiVec3(0, 0, -1);
    spGravity->SetOwner(&kController);
    ObjectRef<NiParticleBomb> spBomb = new NiParticleBomb;
    spBomb->SetOwner(&kController);
    ObjectRef<NiPlanarCollider> spFloor = new NiPlanarCollider;
    spFloor->m_kPlane = NiPlaneEq(NiVec3::UNIT_Z, -1.0f);
    spFloor->SetOwner(&kController);
    ObjectRef<NiSphericalCollider> spSphere = new NiSphericalCollider;
    spSphere->SetRadius(4.0f);
    spSphere->SetOwner(&kController);
    // The last update is at 2.9, beyond the life span of 2 but before emission stops at 5. The
    // saved state therefore comes from a system that is still running and has had time to lose
    // particles.
    for (int i = 0; i < 30; ++i)
        kController.Update(0.1f * i);
    EXPECT_TRUE(AllFinite(kSystem.Data()));

    // Saving from the root takes in the geometry, its controller and the chains attached to it.
    ObjectRef<NiObject> spLoaded = RoundTrip(kSystem.m_spRoot);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    EXPECT_TRUE(kSystem.m_spRoot->Matches(spLoaded));
}

TEST(ParticleSystem, CopiedSystemOwnsItsParticleData)
{
    System kSystem(8);
    auto& kController = kSystem.EmitAtRate(1000.0f, 100.0f);
    kController.m_fSpeed = 1.0f;
    kController.Update(1.0f);
    NiParticlesData* pkSource = kSystem.Data();
    // Held by value, so later writes to either array cannot change the expected position.
    const NiVec3 kFirst = pkSource->GetVertices()[0];
    const uint16_t usActive = pkSource->GetActiveVertexCount();
    ASSERT_GT(usActive, 1u);

    ObjectRef<NiNode> spRoot = static_cast<NiNode*>(kSystem.m_spRoot->Copy());
    auto* pkParticles = NiDynamicCast<NiParticles>(spRoot->GetChildAt(0));
    ASSERT_NE(pkParticles, nullptr);
    auto* pkCopyController = NiDynamicCast<NiParticleSystemController>(pkParticles->GetControllers());
    ASSERT_NE(pkCopyController, nullptr);
    // The data is fetched through the copied controller, not the copied geometry. This catches a
    // copy whose controller still points at the source's data.
    NiParticlesData* pkCopy = pkCopyController->GetParticleData();
    ASSERT_NE(pkCopy, nullptr);
    ASSERT_NE(pkCopy, kSystem.Data());
    EXPECT_EQ(pkCopy->GetActiveVertexCount(), usActive);
    EXPECT_EQ(pkCopy->GetVertices()[0], kFirst);

    // Both the array and the active count are changed in the copy, and the source must show
    // neither change.
    pkCopy->GetVertices()[0] = NiVec3(50.0f, 60.0f, 70.0f);
    pkCopy->SetActiveVertexCount(0);
    EXPECT_EQ(kSystem.Data()->GetVertices()[0], kFirst);
    EXPECT_EQ(kSystem.Data()->GetActiveVertexCount(), usActive);
    // Copying must not redirect the source controller to the new data.
    EXPECT_EQ(kController.GetParticleData(), kSystem.Data());
}
