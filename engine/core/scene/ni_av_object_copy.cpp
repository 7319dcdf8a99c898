// Copying, comparing and describing scene objects.

#include <cstddef>

#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_collision_object.h"

// The base has no copy of its own and answers itself, so a caller must compare the result with the
// source before treating it as a new object.
NiObject* NiAVObject::MakeCopy(NiCopyContext&) const
{
    return const_cast<NiAVObject*>(this);
}

// Leaves out the parent, the world transform and the world bound; these come from attaching and
// updating the copy.
void NiAVObject::CopyMembers(NiAVObject* pkCopy, NiCopyContext& kContext) const
{
    NiObjectNET::CopyInto(pkCopy, kContext);
    pkCopy->m_usFlags = m_usFlags;
    pkCopy->m_localRotate = m_localRotate;
    pkCopy->m_localTranslate = m_localTranslate;
    pkCopy->m_fLocalScale = m_fLocalScale;
    // Runs from tail to head because AddProperty inserts at the head: for a list P, Q it adds Q,
    // then P, and the copy reads P, Q again. A property that the context already has a copy of is
    // reused instead of being copied twice.
    for (auto kIter = m_kProperties.rbegin(); kIter != m_kProperties.rend(); ++kIter) {
        NiProperty* pkCopied = kContext.CopyOf(kIter->Get());
        pkCopy->AddProperty(pkCopied ? pkCopied : static_cast<NiProperty*>((*kIter)->MakeCopy(kContext)));
    }
    if (m_spCollisionObject) {
        // A collision class without a copy of its own answers itself; it
        // stays with this object rather than being taken from it.
        NiObject* pkCollision = m_spCollisionObject->MakeCopy(kContext);
        if (pkCollision != m_spCollisionObject) {
            pkCopy->SetCollisionObject(static_cast<NiCollisionObject*>(pkCollision));
        }
    }
}

bool NiAVObject::Matches(const NiObject* pkOther) const
{
    if (!NiObjectNET::Matches(pkOther)) {
        return false;
    }
    const auto* pkObject = static_cast<const NiAVObject*>(pkOther);
    // Of the flags only the culled bit counts, and world values are left out. The size check also
    // keeps the indexing below within the other list.
    if (GetAppCulled() != pkObject->GetAppCulled() ||
        GetLocalTransform().Differs(pkObject->GetLocalTransform()) ||
        m_kProperties.size() != pkObject->m_kProperties.size()) {
        return false;
    }
    // Properties are compared by position, so equal properties in a different order do not match.
    for (std::size_t i = 0; i < m_kProperties.size(); ++i) {
        if (!m_kProperties[i]->Matches(pkObject->m_kProperties[i])) {
            return false;
        }
    }
    return NiObjectsMatch(m_spCollisionObject, pkObject->m_spCollisionObject);
}

void NiAVObject::Describe(NiTextList& kTexts) const
{
    NiObjectNET::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiAVObject"));
    kTexts.Add(NiDescribeBool("m_bAppCulled", GetAppCulled()));
    kTexts.Add(m_localTranslate.Describe("m_localTranslate"));
    kTexts.Add(m_localRotate.Describe("m_localRotate"));
    kTexts.Add(NiDescribeFloat("m_fLocalScale", m_fLocalScale));
    kTexts.Add(m_worldTranslate.Describe("m_worldTranslate"));
    kTexts.Add(m_worldRotate.Describe("m_worldRotate"));
    kTexts.Add(NiDescribeFloat("m_worldScale", m_worldScale));
    kTexts.Add(m_kWorldBound.Describe("m_kWorldBound"));
    for (const ObjectRef<NiProperty>& spProperty : m_kProperties) {
        kTexts.Add(NiDescribePointer(spProperty->GetClassName(), spProperty));
    }
    if (m_spCollisionObject) {
        kTexts.Add(NiDescribePointer("m_spCollisionObject", m_spCollisionObject));
    }
}
