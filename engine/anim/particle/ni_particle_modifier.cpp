/*
 * Links modifiers into a singly linked chain on a particle system controller and runs calls down
 * it. The controller holds the head, each modifier holds a counted reference to the next, and the
 * pointer back to the controller is a plain one that keeps nothing alive. Derived classes do their
 * own work and then call the base Update or InitParticle, which hands the particle to the next
 * link. ChainHead decides which of the controller's chains is used, so the same attach and detach
 * code also serves colliders.
 */
#include "engine/anim/particle/ni_particle_modifier.h"

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiParticleModifier, NiObject)

ObjectRef<NiParticleModifier>& NiParticleModifier::ChainHead(NiParticleSystemController* pkController) const
{
    return pkController->ModifierChain();
}

void NiParticleModifier::SetOwner(NiParticleSystemController* pkController)
{
    if (pkController == m_pkController)
        return;
    // The chain may own the last reference to this modifier, so it is held while moving from one
    // owner to the other.
    ObjectRef<NiParticleModifier> spHold(this);
    if (m_pkController)
        Detach(m_pkController);
    // Detach only relinks the chain, so the owner is cleared here.
    m_pkController = nullptr;
    if (pkController)
        AttachTo(pkController);
}

void NiParticleModifier::AttachTo(NiParticleSystemController* pkController)
{
    ObjectRef<NiParticleModifier>& spHead = ChainHead(pkController);
    // Attaching twice would make the modifier its own successor and the chain endless.
    for (NiParticleModifier* pkModifier = spHead; pkModifier; pkModifier = pkModifier->m_spNext)
        if (pkModifier == this)
            return;
    m_pkController = pkController;
    // The old head must be stored as the next link before the head is overwritten, or the rest of
    // the chain would be lost.
    m_spNext = spHead;
    spHead = this;
}

// Makes the predecessor, or the head, skip this modifier. If it is not in the chain, nothing
// changes.
void NiParticleModifier::Detach(NiParticleSystemController* pkController)
{
    ObjectRef<NiParticleModifier>& spHead = ChainHead(pkController);
    // Unlinking drops the chain's reference, which could otherwise destroy this object during the
    // call.
    ObjectRef<NiParticleModifier> spHold(this);
    if (spHead == this) {
        spHead = m_spNext;
        return;
    }
    for (NiParticleModifier* pkModifier = spHead; pkModifier; pkModifier = pkModifier->m_spNext) {
        if (pkModifier->m_spNext == this) {
            pkModifier->m_spNext = m_spNext;
            return;
        }
    }
}

// The end of the chain answers true, meaning the particle lives on.
bool NiParticleModifier::Update(float fTime, NiParticleInfo& kParticle)
{
    return m_spNext ? m_spNext->Update(fTime, kParticle) : true;
}

void NiParticleModifier::InitParticle(NiParticleInfo& kParticle)
{
    if (m_spNext)
        m_spNext->InitParticle(kParticle);
}

NiParticlesData* NiParticleModifier::GetParticleData() const
{
    return m_pkController ? m_pkController->GetParticleData() : nullptr;
}

// Copying recurses through the next link, so copying one modifier also copies all those behind it.
void NiParticleModifier::CopyInto(NiParticleModifier* pkCopy, NiCopyContext& kContext) const
{
    NiObject::CopyInto(pkCopy, kContext);
    if (m_spNext)
        pkCopy->m_spNext = static_cast<NiParticleModifier*>(m_spNext->MakeCopy(kContext));
    NiObject* pkOwnerCopy = nullptr;
    // The owner's copy is known only if the context has already recorded it; otherwise the pointer
    // stays null until FixCopy.
    if (m_pkController && kContext.GetAt(m_pkController, pkOwnerCopy))
        pkCopy->m_pkController = static_cast<NiParticleSystemController*>(pkOwnerCopy);
}

// Second pass, which looks the owner up again for this modifier's copy and then follows the source
// chain.
void NiParticleModifier::FixCopy(NiCopyContext& kContext) const
{
    NiObject::FixCopy(kContext);
    NiObject* pkCopy = nullptr;
    if (m_pkController && kContext.GetAt(this, pkCopy) && pkCopy) {
        NiObject* pkOwnerCopy = nullptr;
        if (kContext.GetAt(m_pkController, pkOwnerCopy))
            static_cast<NiParticleModifier*>(pkCopy)->m_pkController =
                static_cast<NiParticleSystemController*>(pkOwnerCopy);
    }
    if (m_spNext)
        m_spNext->FixCopy(kContext);
}

void NiParticleModifier::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    kStream.ReadLink();
    kStream.ReadLink();
}

// The links are taken in the order they were read: the next modifier, then the controller.
void NiParticleModifier::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    const char* pcWrongClass = "a particle modifier links an object of the wrong class";
    auto* pkNextModifier = kStream.NextLinkedAs<NiParticleModifier>(pcWrongClass);
    m_pkController = kStream.NextLinkedAs<NiParticleSystemController>(pcWrongClass);
    // A loop has to be refused because chain walks such as Update stop only at a null link.
    if (kStream.NextLinkClosesLoop(this, pkNextModifier))
        kStream.Fail("a particle modifier's next link closes a loop in its chain");
    else
        m_spNext = pkNextModifier;
}

void NiParticleModifier::DetachLinks()
{
    NiObject::DetachLinks();
    m_spNext = nullptr;
    m_pkController = nullptr;
}

bool NiParticleModifier::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream))
        return false;
    if (m_spNext)
        m_spNext->EnlistLinked(kStream);
    return true;
}

void NiParticleModifier::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.WriteLink(m_spNext);
    kStream.WriteLink(m_pkController);
}

bool NiParticleModifier::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const auto* pkModifier = static_cast<const NiParticleModifier*>(pkOther);
    // Only the presence of an owner is compared, not the owners themselves.
    if ((m_pkController == nullptr) != (pkModifier->m_pkController == nullptr))
        return false;
    return NiObjectsMatch(m_spNext, pkModifier->m_spNext);
}
