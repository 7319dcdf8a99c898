/*
 * Keeps the link between collision data and its scene object, and streams, compares and describes
 * that link. The scene object owns the collision object through a counted reference, while the
 * pointer back is a plain one. Either side may start an attachment, since each calls the other
 * only when the two do not yet agree. World updates, conversion of old records and work after
 * loading are empty here and left to subclasses.
 */
#include "engine/core/scene/ni_collision_object.h"

#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiCollisionObject, NiObject)

NiCollisionObject::NiCollisionObject(NiAVObject* pkSceneObject)
{
    SetSceneObject(pkSceneObject);
}

void NiCollisionObject::SetSceneObject(NiAVObject* pkSceneObject)
{
    // Stored before the scene object is called, so its SetCollisionObject finds the pointer in
    // place and does not call back.
    m_pkSceneObject = pkSceneObject;
    if (pkSceneObject && pkSceneObject->GetCollisionObject() != this) {
        pkSceneObject->SetCollisionObject(this);
    }
}

void NiCollisionObject::UpdateWorldData() {}

void NiCollisionObject::ConvertOldRecord(const OldRecord&) {}

void NiCollisionObject::AfterLoad(uint32_t, uint32_t) {}

// The scene object is not carried over; the copy gets its own when it is attached to the copied
// scene object.
void NiCollisionObject::CopyMembers(NiCollisionObject* pkCopy, NiCopyContext& kContext) const
{
    NiObject::CopyInto(pkCopy, kContext);
}

void NiCollisionObject::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    kStream.ReadLink();
}

void NiCollisionObject::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    // Sets the pointer directly and leaves the scene object's slot alone; that side fills its slot
    // from its own link.
    m_pkSceneObject = kStream.NextLinkedAs<NiAVObject>("a collision object's link names an object of another class");
}

bool NiCollisionObject::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream)) {
        return false;
    }
    if (m_pkSceneObject) {
        m_pkSceneObject->EnlistLinked(kStream);
    }
    return true;
}

void NiCollisionObject::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.WriteLink(m_pkSceneObject);
}

bool NiCollisionObject::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkCollision = static_cast<const NiCollisionObject*>(pkOther);
    // Only the presence of a scene object is compared. Comparing the objects themselves would lead
    // back here, since they compare their collision objects.
    return (m_pkSceneObject == nullptr) == (pkCollision->m_pkSceneObject == nullptr);
}

void NiCollisionObject::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    DescribeOwn(kTexts);
}

void NiCollisionObject::DescribeOwn(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeHeader("NiCollisionObject"));
    kTexts.Add(NiDescribePointer("m_pkSceneObject", m_pkSceneObject));
}
