// Gathering the property state down the scene graph.

#include "engine/core/property/ni_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_scene_lock.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"

// Lays this object's own properties over the parent set. With none of its own it returns the
// parent set itself, which may be null. Otherwise bCopy decides whether the parent set stays
// untouched or is written in place.
ObjectRef<NiPropertySet> NiAVObject::ApplyProperties(NiPropertySet* pkParentSet, bool bCopy) const
{
    if (m_kProperties.empty()) {
        return pkParentSet;
    }
    // Without a parent set the defaults stand in for it.
    ObjectRef<NiPropertySet> spSet;
    if (!pkParentSet) {
        spSet = new NiPropertySet;
    } else if (bCopy) {
        spSet = new NiPropertySet(*pkParentSet);
    } else {
        spSet = pkParentSet;
    }
    // Later entries win over earlier ones of the same type. The entries must not be null.
    for (const ObjectRef<NiProperty>& spProperty : m_kProperties) {
        if (spSet->GetProperty(spProperty->Type()) != spProperty) {
            spSet->SetProperty(spProperty);
        }
    }
    return spSet;
}

ObjectRef<NiPropertySet> NiAVObject::GatherPropertyState() const
{
    ObjectRef<NiPropertySet> spAbove =
        m_pkParent ? m_pkParent->GatherPropertyState() : ObjectRef<NiPropertySet>(new NiPropertySet);
    // The walk starts from a new set at the root, so it can be filled in place on the way down,
    // with nearer objects overriding farther ones.
    return ApplyProperties(spAbove, false);
}

void NiAVObject::RefreshPropertyState()
{
    // Declared outside the locked block so that this reference is dropped after the guard has
    // unlocked.
    ObjectRef<NiPropertySet> spSet;
    {
        NiSceneLockGuard kLock;
        // Stops at the parent: this object's own properties are not yet in the set handed to
        // PushPropertyState.
        spSet = m_pkParent ? m_pkParent->GatherPropertyState()
                           : ObjectRef<NiPropertySet>(new NiPropertySet);
        PushPropertyState(spSet);
    }
}
