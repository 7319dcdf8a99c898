/*
 * Shared base behaviour for the shapes in a controller's collider chain. A shape's search goes
 * down the chain through AskNext, and the collider it yields is the one whose Update answers the
 * hit. Update works from m_kCollisionPoint and m_fCollisionTime, so a search must have stored the
 * hit there before Update runs. Those two fields belong to the collider and not to a particle, so
 * they describe one hit at a time.
 */
#include "engine/anim/particle/ni_particle_collider.h"

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiParticleCollider, NiParticleModifier)

ObjectRef<NiParticleModifier>& NiParticleCollider::ChainHead(NiParticleSystemController* pkController) const
{
    return pkController->ColliderChain();
}

// Returns a reference so that callers can write the position in place. With no data, no vertices
// or an index out of range it refers to a shared dummy, which is zeroed again on each such call,
// so writes to it are lost.
NiVec3& NiParticleCollider::ParticlePosition(NiParticleInfo& kParticle) const
{
    static NiVec3 kNowhere;
    NiParticlesData* pkData = GetParticleData();
    if (!pkData || !pkData->GetVertices() || kParticle.m_usVertex >= pkData->GetVertexCount()) {
        kNowhere = NiVec3::ZERO;
        return kNowhere;
    }
    return pkData->GetVertices()[kParticle.m_usVertex];
}

// A hit from further down the chain takes precedence over this collider's own, so fEndTime must
// already be cut to this collider's hit time before the call. A next link that is not a collider
// ends the search.
NiParticleCollider* NiParticleCollider::AskNext(float fStartTime, float& fEndTime, NiParticleInfo& kParticle,
                                                bool bHit)
{
    if (NiParticleCollider* pkNext = NiDynamicCast<NiParticleCollider>(static_cast<NiObject*>(m_spNext))) {
        if (NiParticleCollider* pkFound = pkNext->FindCollision(fStartTime, fEndTime, kParticle))
            return pkFound;
    }
    return bHit ? this : nullptr;
}

// Unlike the base version this does not pass the call on: only the collider that was hit responds.
bool NiParticleCollider::Update(float, NiParticleInfo& kParticle)
{
    ParticlePosition(kParticle) = m_kCollisionPoint;
    if (!m_pkController)
        return true;
    // Children are spawned before the removal because both calls work from the same particle
    // record.
    if (m_bSpawnOnCollide)
        m_pkController->SpawnParticles(m_fCollisionTime, m_fCollisionTime, kParticle);
    if (m_bDieOnCollide) {
        m_pkController->RemoveParticle(kParticle);
        return false;
    }
    return true;
}

// Deliberately empty: the base version would forward the call along the chain.
void NiParticleCollider::InitParticle(NiParticleInfo&) {}

void NiParticleCollider::CopyInto(NiParticleCollider* pkCopy, NiCopyContext& kContext) const
{
    NiParticleModifier::CopyInto(pkCopy, kContext);
    pkCopy->m_fBounce = m_fBounce;
    pkCopy->m_bSpawnOnCollide = m_bSpawnOnCollide;
    pkCopy->m_bDieOnCollide = m_bDieOnCollide;
}

void NiParticleCollider::ReadBody(NiObjectStream& kStream)
{
    NiParticleModifier::ReadBody(kStream);
    kStream.Read(m_fBounce);
    if (kStream.GetFileVersion() >= NiStreamVersion(4, 2, 0, 2)) {
        uint8_t ucSpawn = 0, ucDie = 0;
        kStream.Read(ucSpawn);
        kStream.Read(ucDie);
        m_bSpawnOnCollide = ucSpawn != 0;
        m_bDieOnCollide = ucDie != 0;
    }
}

void NiParticleCollider::WriteBody(NiObjectStream& kStream) const
{
    NiParticleModifier::WriteBody(kStream);
    kStream.Write(m_fBounce);
    kStream.Write(static_cast<uint8_t>(m_bSpawnOnCollide ? 1 : 0));
    kStream.Write(static_cast<uint8_t>(m_bDieOnCollide ? 1 : 0));
}

bool NiParticleCollider::Matches(const NiObject* pkOther) const
{
    if (!NiParticleModifier::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiParticleCollider*>(pkOther);
    return m_fBounce == o->m_fBounce && m_bSpawnOnCollide == o->m_bSpawnOnCollide &&
           m_bDieOnCollide == o->m_bDieOnCollide;
}
