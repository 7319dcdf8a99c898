// The scene object's NIF block, including the flag and collision conversions
// of old files.

#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_collision_object.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_object_stream.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The three flag-word corrections of files written before the current bit
// layout, applied in order.
uint16_t ConvertOldFlags(uint16_t usFlags, uint32_t uiVersion)
{
    uint32_t uiFlags = usFlags;
    if (uiVersion < NiStreamVersion(4, 1, 0, 11)) {
        uiFlags = ((uiFlags & 0xFFF8u) << 1) | (uiFlags & 7u);
    }
    if (uiVersion < NiStreamVersion(4, 1, 0, 12)) {
        // Keeps the low four bits and puts a second group above them with its lowest three bits
        // set and its fourth clear; the higher bits move up by four.
        uiFlags = (((uiFlags & 0xFFF7u) | 7u) << 4) | (uiFlags & 0xFu);
    }
    if (uiVersion < NiStreamVersion(5, 0, 0, 1)) {
        uiFlags = ((uiFlags & 0xFF00u) << 1) | (uiFlags & 0xFFu);
    }
    return static_cast<uint16_t>(uiFlags);
}

}  // namespace

void NiAVObject::ReadBody(NiObjectStream& kStream)
{
    NiObjectNET::ReadBody(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    uint16_t usFlags = 0;
    kStream.Read(usFlags);
    usFlags = ConvertOldFlags(usFlags, uiVersion);
    m_localTranslate.Read(kStream);
    m_localRotate.Read(kStream);
    kStream.Read(m_fLocalScale);
    if (uiVersion >= NiStreamVersion(5, 0, 0, 19)) {
        // Links are only collected here. ResolveLinks takes them up later in this same order,
        // properties first and then the collision object.
        kStream.ReadLinkList();
        kStream.ReadLink();
    } else {
        // Must be taken before the next line removes these bits from the word.
        const uint32_t uiPropagation = (usFlags >> 1) & 7u;
        // Cuts out bits 1 to 3 and closes the gap while bit 0 stays. From 0x277 the propagation is
        // 3 and the word becomes 0x4F.
        usFlags = static_cast<uint16_t>(((usFlags >> 3) & ~1u) | (usFlags & 1u));
        NiVec3 kVelocity;
        kVelocity.Read(kStream);
        kStream.ReadLinkList();
        bool bHasBound = false;
        if (uiVersion < NiStreamVersion(4, 1, 0, 0)) {
            uint32_t uiHasBound = 0;
            kStream.Read(uiHasBound);
            bHasBound = uiHasBound != 0;
        } else {
            uint8_t ucHasBound = 0;
            kStream.Read(ucHasBound);
            bHasBound = ucHasBound != 0;
        }
        ReadOldCollision(kStream, uiPropagation, bHasBound, kVelocity);
    }
    // Stored before the mask below, so subclass blocks still see the higher bits. The word is
    // static and holds only until the next scene object is read.
    ms_usStreamedFlagWord = usFlags;
    if (uiVersion < NiStreamVersion(10, 0, 1, 2)) {
        usFlags &= 0x3F;
    }
    m_usFlags = usFlags;
}

void NiAVObject::ReadOldCollision(NiObjectStream& kStream, uint32_t uiPropagation, bool bHasBound,
                                  const NiVec3& kVelocity)
{
    // No bound, no velocity and a propagation of 2 mean there is nothing to keep, so no collision
    // object is made.
    if (kStream.Failed() || (!bHasBound && kVelocity == NiVec3::ZERO && uiPropagation == 2)) {
        return;
    }
    NiObject* pkCreated = NiClassFactory::Create("NiCollisionData");
    if (!pkCreated) {
        return;
    }
    if (!NiIsKindOf(&NiCollisionObject::ms_kClassInfo, pkCreated)) {
        // A temporary reference takes hold of the unwanted object and releases it on leaving the
        // block.
        ObjectRef<NiObject> spDiscard(pkCreated);
        return;
    }
    auto* pkCollision = static_cast<NiCollisionObject*>(pkCreated);
    // Attached before the conversion, so the object is already owned and knows its scene object
    // when it reads the rest of the record.
    SetCollisionObject(pkCollision);
    pkCollision->ConvertOldRecord({this, uiPropagation, bHasBound, &kStream});
}

void NiAVObject::ResolveLinks(NiObjectStream& kStream)
{
    NiObjectNET::ResolveLinks(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    // Newer files list the properties tail first, each added at the head;
    // older ones head first, each added at the tail.
    const uint32_t uiCount = kStream.NextLinkCount();
    std::vector<ObjectRef<NiProperty>> kLoaded;
    kLoaded.reserve(uiCount);
    for (uint32_t i = 0; i < uiCount; ++i) {
        if (auto* pkProperty = kStream.NextLinkedAs<NiProperty>("a property link names an object of another class")) {
            kLoaded.emplace_back(pkProperty);
        }
    }
    const bool bAtHead = uiVersion > NiStreamVersion(4, 1, 0, 7);
    // Reversing once and inserting the whole block equals adding one by one at the head: links P,
    // Q, R give the list R, Q, P.
    if (bAtHead) {
        std::reverse(kLoaded.begin(), kLoaded.end());
    }
    m_kProperties.insert(bAtHead ? m_kProperties.begin() : m_kProperties.end(),
                         std::make_move_iterator(kLoaded.begin()), std::make_move_iterator(kLoaded.end()));
    // Same version limit as in ReadBody; a difference would take a link that belongs to another
    // field.
    if (uiVersion >= NiStreamVersion(5, 0, 0, 19)) {
        SetCollisionObject(kStream.NextLinkedAs<NiCollisionObject>(
            "a collision link names an object of another class"));
    }
    if (m_spCollisionObject && uiVersion < NiStreamVersion(10, 0, 1, 6)) {
        m_spCollisionObject->AfterLoad(uiVersion, 0);
    }
}

void NiAVObject::DetachLinks()
{
    NiObjectNET::DetachLinks();
    RemoveAllProperties();
    m_spCollisionObject = nullptr;
}

bool NiAVObject::EnlistLinked(NiObjectStream& kStream)
{
    // A false answer ends the walk. The object and its collision object enlist each other, so
    // without this exit the pair would recurse without end.
    if (!NiObjectNET::EnlistLinked(kStream)) {
        return false;
    }
    for (const ObjectRef<NiProperty>& spProperty : m_kProperties) {
        spProperty->EnlistLinked(kStream);
    }
    if (m_spCollisionObject) {
        m_spCollisionObject->EnlistLinked(kStream);
    }
    return true;
}

void NiAVObject::WriteBody(NiObjectStream& kStream) const
{
    NiObjectNET::WriteBody(kStream);
    kStream.Write(m_usFlags);
    m_localTranslate.Write(kStream);
    // Writing snaps the rotation's tiny entries to 0 in the object too, so
    // that the saved and the live object stay equal.
    const_cast<NiMat3x3&>(m_localRotate).Write(kStream);
    kStream.Write(m_fLocalScale);
    kStream.Write(static_cast<uint32_t>(m_kProperties.size()));
    // Written tail first, the order that ResolveLinks turns back into head first for newer files.
    for (auto kIter = m_kProperties.rbegin(); kIter != m_kProperties.rend(); ++kIter) {
        kStream.WriteLink(*kIter);
    }
    kStream.WriteLink(m_spCollisionObject);
}
