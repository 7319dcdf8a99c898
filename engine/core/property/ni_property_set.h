#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_property.h"

// The property state of one piece of geometry: the property of each kind
// that reaches it, by type id. Sets are shared down the tree wherever a level
// adds nothing.
class NiPropertySet : public NiCountedObject {
public:
    // Every slot holds the default property of its kind.
    NiPropertySet();
    NiPropertySet(const NiPropertySet& kOther);
    NiPropertySet& operator=(const NiPropertySet&) = delete;
    ~NiPropertySet() override;

    NiProperty* GetProperty(uint32_t uiType) const
    {
        return uiType < NiProperty::MAX_TYPES ? m_aspProperty[uiType].Get() : nullptr;
    }
    // Stores the property in the slot of its own kind.
    void SetProperty(NiProperty* pkProperty);

    // The engine's default property of each kind. The defaults live from the
    // engine's start to its stop; a kind asked for before the start is made
    // at once.
    static void CreateDefaults();
    static void ReleaseDefaults();
    static NiProperty* GetDefault(uint32_t uiType);

private:
    ObjectRef<NiProperty> m_aspProperty[NiProperty::MAX_TYPES];
};
