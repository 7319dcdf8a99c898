/*
 * Loads, saves, compares and copies a particle controller together with its live records. Loading
 * takes two steps: ReadBody reads values and link markers in file order, and ResolveLinks later
 * turns the links into pointers in that same order. WriteBody must mirror ReadBody field by field.
 * MakeCopy duplicates the settings, records and chains, and FixCopy then points the copy at the
 * copied emitter.
 */
#include "engine/anim/controller/ni_particle_system_controller.h"

#include "engine/anim/particle/ni_particle_data_copy.h"
#include "engine/anim/particle/ni_particle_modifier.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_particles_data.h"

namespace {

// Booleans take one byte in the file, and a nonzero value reads as true.
void ReadBool(NiObjectStream& kStream, bool& bValue)
{
    uint8_t ucValue = 0;
    kStream.Read(ucValue);
    bValue = ucValue != 0;
}

void WriteBool(NiObjectStream& kStream, bool bValue) { kStream.Write(static_cast<uint8_t>(bValue ? 1 : 0)); }

}  // namespace

// The order of the reads is the file format; moving one would shift everything after it.
void NiParticleSystemController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    for (float* pf : {&m_fSpeed, &m_fSpeedVar, &m_fDeclination, &m_fDeclinationVar, &m_fPlanarAngle,
                      &m_fPlanarAngleVar})
        kStream.Read(*pf);
    m_kInitialNormal.Read(kStream);
    m_kInitialColor.Read(kStream);
    kStream.Read(m_fInitialSize);
    kStream.Read(m_fEmitStart);
    kStream.Read(m_fEmitStop);
    ReadBool(kStream, m_bResetOnWrap);
    kStream.Read(m_fBirthRate);
    kStream.Read(m_fLifeSpan);
    kStream.Read(m_fLifeSpanVar);
    ReadBool(kStream, m_bUseBirthRate);
    ReadBool(kStream, m_bSpawnOnDeath);
    kStream.Read(m_fEmitterWidth);
    kStream.Read(m_fEmitterHeight);
    kStream.Read(m_fEmitterDepth);
    // The emitter's link comes before the other three, so ResolveLinks must take it first.
    kStream.ReadLink();
    kStream.Read(m_usNumSpawnGenerations);
    kStream.Read(m_fPercentageSpawned);
    kStream.Read(m_usSpawnMultiplier);
    kStream.Read(m_fSpeedChaos);
    kStream.Read(m_fDirChaos);
    uint16_t usCount = 0;
    kStream.Read(usCount);
    kStream.Read(m_usNumValid);
    // A record takes 40 bytes: two vectors of 12, three floats and two 16-bit numbers. Checking
    // the count before the records are allocated keeps a damaged count from asking for memory the
    // file cannot fill.
    if (!kStream.CheckCount(usCount, 40))
        usCount = 0;
    m_usNumParticles = usCount;
    m_kParticles.assign(usCount, NiParticleInfo());
    for (NiParticleInfo& kParticle : m_kParticles) {
        kParticle.m_kVelocity.Read(kStream);
        kParticle.m_kRotationAxis.Read(kStream);
        kStream.Read(kParticle.m_fAge);
        kStream.Read(kParticle.m_fLifeSpan);
        kStream.Read(kParticle.m_fLastUpdate);
        kStream.Read(kParticle.m_usGeneration);
        kStream.Read(kParticle.m_usVertex);
    }
    // Later loops index the records up to m_usNumValid, so a larger value would run past the end
    // of the array.
    if (m_usNumValid > m_usNumParticles)
        kStream.Fail("a particle system with more live particles than records");
    // The linked controller, the modifier chain and the collider chain, in that order.
    kStream.ReadLink();
    kStream.ReadLink();
    kStream.ReadLink();
    // Earlier files lack this value and leave the member as it was, which is true for a new
    // controller.
    if (kStream.GetFileVersion() >= NiStreamVersion(3, 3, 0, 15))
        ReadBool(kStream, m_bStaticBound);
}

void NiParticleSystemController::ResolveLinks(NiObjectStream& kStream)
{
    // The base class goes first because it takes its links first and GetParticleData below needs
    // the target.
    NiTimeController::ResolveLinks(kStream);
    NiParticlesData* pkData = GetParticleData();
    if (pkData) {
        // The geometry decides the size. If the file's count differs, all loaded records are
        // discarded and the system starts with no live particles.
        if (pkData->GetVertexCount() != m_usNumParticles)
            ResizeRecords(pkData->GetVertexCount());
        pkData->SetActiveVertexCount(m_usNumValid);
        // Read back from the data, so that the controller and the geometry agree even if the data
        // did not take the count as given.
        m_usNumValid = pkData->GetActiveVertexCount();
    } else {
        // Without particle data there are no vertices for the records to own, so none may count as
        // live.
        m_usNumValid = 0;
    }
    // Each live record owns the vertex of its own index.
    for (uint16_t i = 0; i < m_usNumValid; ++i)
        m_kParticles[i].m_usVertex = i;
    // Same order as the ReadLink calls. Each link also gives the message to use when the object is
    // of the wrong class.
    m_pkEmitter = kStream.NextLinkedAs<NiAVObject>("a particle emitter is not a scene object");
    m_spLinkedController = kStream.NextLinkedAs<NiTimeController>("a linked particle controller is not a controller");
    m_spModifier = kStream.NextLinkedAs<NiParticleModifier>("a particle modifier link is of the wrong class");
    m_spCollider = kStream.NextLinkedAs<NiParticleModifier>("a particle collider link is of the wrong class");
}

// Drops the references this controller holds, so that objects referring to each other in a ring
// can be freed.
void NiParticleSystemController::DetachLinks()
{
    NiTimeController::DetachLinks();
    m_pkEmitter = nullptr;
    m_spLinkedController = nullptr;
    m_spModifier = nullptr;
    m_spCollider = nullptr;
}

bool NiParticleSystemController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    // The casts give the three references one pointer type, which the list needs. The emitter is
    // not followed from here, since this controller only refers to it.
    for (NiObject* pkLinked : {static_cast<NiObject*>(m_spLinkedController), static_cast<NiObject*>(m_spModifier),
                               static_cast<NiObject*>(m_spCollider)})
        if (pkLinked)
            pkLinked->EnlistLinked(kStream);
    return true;
}

// Writes the newest layout with no version checks, so the static bound flag is always present.
void NiParticleSystemController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    for (float f : {m_fSpeed, m_fSpeedVar, m_fDeclination, m_fDeclinationVar, m_fPlanarAngle, m_fPlanarAngleVar})
        kStream.Write(f);
    m_kInitialNormal.Write(kStream);
    m_kInitialColor.Write(kStream);
    kStream.Write(m_fInitialSize);
    kStream.Write(m_fEmitStart);
    kStream.Write(m_fEmitStop);
    WriteBool(kStream, m_bResetOnWrap);
    kStream.Write(m_fBirthRate);
    kStream.Write(m_fLifeSpan);
    kStream.Write(m_fLifeSpanVar);
    WriteBool(kStream, m_bUseBirthRate);
    WriteBool(kStream, m_bSpawnOnDeath);
    kStream.Write(m_fEmitterWidth);
    kStream.Write(m_fEmitterHeight);
    kStream.Write(m_fEmitterDepth);
    kStream.WriteLink(m_pkEmitter);
    kStream.Write(m_usNumSpawnGenerations);
    kStream.Write(m_fPercentageSpawned);
    kStream.Write(m_usSpawnMultiplier);
    kStream.Write(m_fSpeedChaos);
    kStream.Write(m_fDirChaos);
    kStream.Write(m_usNumParticles);
    kStream.Write(m_usNumValid);
    // Writes each record, live or not, because ReadBody reads as many as m_usNumParticles says.
    // The vector's size must therefore match that count.
    for (const NiParticleInfo& kParticle : m_kParticles) {
        kParticle.m_kVelocity.Write(kStream);
        kParticle.m_kRotationAxis.Write(kStream);
        kStream.Write(kParticle.m_fAge);
        kStream.Write(kParticle.m_fLifeSpan);
        kStream.Write(kParticle.m_fLastUpdate);
        kStream.Write(kParticle.m_usGeneration);
        kStream.Write(kParticle.m_usVertex);
    }
    kStream.WriteLink(m_spLinkedController);
    kStream.WriteLink(m_spModifier);
    kStream.WriteLink(m_spCollider);
    WriteBool(kStream, m_bStaticBound);
}

bool NiParticleSystemController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    // Relies on the base Matches having accepted only an object of this class.
    const auto* o = static_cast<const NiParticleSystemController*>(pkOther);
    // Floats are compared exactly. For the emitter just its presence counts, so two systems
    // following different emitters can still match. Comparing both counts here also makes the
    // record loop below fit both arrays.
    bool bSettings =
        m_fSpeed == o->m_fSpeed && m_fSpeedVar == o->m_fSpeedVar && m_fDeclination == o->m_fDeclination &&
        m_fDeclinationVar == o->m_fDeclinationVar && m_fPlanarAngle == o->m_fPlanarAngle &&
        m_fPlanarAngleVar == o->m_fPlanarAngleVar && m_kInitialNormal == o->m_kInitialNormal &&
        m_kInitialColor == o->m_kInitialColor && m_fInitialSize == o->m_fInitialSize &&
        m_fEmitStart == o->m_fEmitStart && m_fEmitStop == o->m_fEmitStop && m_bResetOnWrap == o->m_bResetOnWrap &&
        m_fBirthRate == o->m_fBirthRate && m_fLifeSpan == o->m_fLifeSpan && m_fLifeSpanVar == o->m_fLifeSpanVar &&
        m_bUseBirthRate == o->m_bUseBirthRate && m_bSpawnOnDeath == o->m_bSpawnOnDeath &&
        m_fEmitterWidth == o->m_fEmitterWidth && m_fEmitterHeight == o->m_fEmitterHeight &&
        m_fEmitterDepth == o->m_fEmitterDepth && (m_pkEmitter == nullptr) == (o->m_pkEmitter == nullptr) &&
        m_usNumSpawnGenerations == o->m_usNumSpawnGenerations && m_fPercentageSpawned == o->m_fPercentageSpawned &&
        m_usSpawnMultiplier == o->m_usSpawnMultiplier && m_fSpeedChaos == o->m_fSpeedChaos &&
        m_fDirChaos == o->m_fDirChaos && m_usNumParticles == o->m_usNumParticles &&
        m_usNumValid == o->m_usNumValid && m_bStaticBound == o->m_bStaticBound;
    if (!bSettings)
        return false;
    // Records past the live count hold leftovers and do not affect the result.
    for (uint16_t i = 0; i < m_usNumValid; ++i)
        if (!(m_kParticles[i] == o->m_kParticles[i]))
            return false;
    return NiObjectsMatch(m_spLinkedController, o->m_spLinkedController) &&
           NiObjectsMatch(m_spModifier, o->m_spModifier) && NiObjectsMatch(m_spCollider, o->m_spCollider);
}

void NiParticleSystemController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}

NiObject* NiParticleSystemController::MakeCopy(NiCopyContext& kContext) const
{
    // The base class fills its own part through CopyInto; members of this class must be copied by
    // hand below, so a new setting needs a line here as well as in ReadBody, WriteBody and
    // Matches.
    auto* pkCopy = new NiParticleSystemController;
    CopyInto(pkCopy, kContext);
    // The emitter settings are the public members.
    pkCopy->m_fSpeed = m_fSpeed;
    pkCopy->m_fSpeedVar = m_fSpeedVar;
    pkCopy->m_fDeclination = m_fDeclination;
    pkCopy->m_fDeclinationVar = m_fDeclinationVar;
    pkCopy->m_fPlanarAngle = m_fPlanarAngle;
    pkCopy->m_fPlanarAngleVar = m_fPlanarAngleVar;
    pkCopy->m_kInitialNormal = m_kInitialNormal;
    pkCopy->m_kInitialColor = m_kInitialColor;
    pkCopy->m_fInitialSize = m_fInitialSize;
    pkCopy->m_fEmitStart = m_fEmitStart;
    pkCopy->m_fEmitStop = m_fEmitStop;
    pkCopy->m_bResetOnWrap = m_bResetOnWrap;
    pkCopy->m_fBirthRate = m_fBirthRate;
    pkCopy->m_fLifeSpan = m_fLifeSpan;
    pkCopy->m_fLifeSpanVar = m_fLifeSpanVar;
    pkCopy->m_bUseBirthRate = m_bUseBirthRate;
    pkCopy->m_bSpawnOnDeath = m_bSpawnOnDeath;
    pkCopy->m_fEmitterWidth = m_fEmitterWidth;
    pkCopy->m_fEmitterHeight = m_fEmitterHeight;
    pkCopy->m_fEmitterDepth = m_fEmitterDepth;
    pkCopy->m_usNumSpawnGenerations = m_usNumSpawnGenerations;
    pkCopy->m_fPercentageSpawned = m_fPercentageSpawned;
    pkCopy->m_usSpawnMultiplier = m_usSpawnMultiplier;
    pkCopy->m_fSpeedChaos = m_fSpeedChaos;
    pkCopy->m_fDirChaos = m_fDirChaos;
    pkCopy->m_usNumParticles = m_usNumParticles;
    pkCopy->m_usNumValid = m_usNumValid;
    pkCopy->m_iCurrentParticle = m_iCurrentParticle;
    // The vector is copied by value, so each controller goes on to age and remove particles in its
    // own records.
    pkCopy->m_kParticles = m_kParticles;
    // For now the copy follows the source's emitter; FixCopy replaces it when the emitter was
    // copied too.
    pkCopy->m_pkEmitter = m_pkEmitter;
    // The linked controller and both chains are copied rather than shared, since updates would
    // otherwise reach the same objects from two systems. A link leading back to this controller
    // would never end here, which is why AfterLinks refuses it.
    if (m_spLinkedController)
        pkCopy->m_spLinkedController = static_cast<NiTimeController*>(m_spLinkedController->MakeCopy(kContext));
    if (m_spModifier)
        pkCopy->m_spModifier = static_cast<NiParticleModifier*>(m_spModifier->MakeCopy(kContext));
    if (m_spCollider)
        pkCopy->m_spCollider = static_cast<NiParticleModifier*>(m_spCollider->MakeCopy(kContext));
    pkCopy->m_bStaticBound = m_bStaticBound;
    pkCopy->m_kStaticBound = m_kStaticBound;
    // Source and copy stop sharing particle data: the source's target takes
    // fresh data.
    if (const NiParticlesData* pkData = GetParticleData())
        static_cast<NiGeometry*>(GetTarget())->SetData(NiCopyParticleData(*pkData));
    return pkCopy;
}

// Called on the source once copies exist, with the context mapping each source object to its copy.
void NiParticleSystemController::FixCopy(NiCopyContext& kContext) const
{
    NiTimeController::FixCopy(kContext);
    NiObject* pkCopy = nullptr;
    if (kContext.GetAt(this, pkCopy) && pkCopy) {
        NiObject* pkEmitterCopy = nullptr;
        // If the emitter was not part of what was copied, the lookup fails and the copy goes on
        // using the original emitter.
        if (m_pkEmitter && kContext.GetAt(m_pkEmitter, pkEmitterCopy))
            static_cast<NiParticleSystemController*>(pkCopy)->m_pkEmitter = static_cast<NiAVObject*>(pkEmitterCopy);
    }
    // The chains were copied in MakeCopy, so their own pointers need the same treatment.
    if (m_spModifier)
        m_spModifier->FixCopy(kContext);
    if (m_spCollider)
        m_spCollider->FixCopy(kContext);
}
