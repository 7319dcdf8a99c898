/*
 * Manages the shared default property of each kind and the sets that refer to one property per
 * kind. The defaults sit in a static array indexed by type id, and a new set starts out pointing
 * at them. Copying a set shares the same property objects, so replacing a slot affects one set,
 * while changing a property shows in every set that holds it.
 */
#include "engine/core/property/ni_property_set.h"

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_dither_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_renderer_specific_property.h"
#include "engine/core/property/ni_shade_property.h"
#include "engine/core/property/ni_specular_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"

namespace {

ObjectRef<NiProperty>* DefaultSlots()
{
    // A function-local static is built on first use, so the slots are ready even for a call made
    // during static initialisation elsewhere.
    static ObjectRef<NiProperty> s_aspDefaults[NiProperty::MAX_TYPES];
    return s_aspDefaults;
}

NiProperty* CreateDefault(uint32_t uiType)
{
    switch (uiType) {
    case NiProperty::ALPHA:
        return new NiAlphaProperty;
    case NiProperty::DITHER:
        return new NiDitherProperty;
    case NiProperty::FOG:
        return new NiFogProperty;
    case NiProperty::MATERIAL:
        return new NiMaterialProperty;
    case NiProperty::RENDERER_SPECIFIC:
        return new NiRendererSpecificProperty;
    case NiProperty::SHADE:
        return new NiShadeProperty;
    case NiProperty::SPECULAR:
        return new NiSpecularProperty;
    case NiProperty::STENCIL:
        return new NiStencilProperty;
    case NiProperty::TEXTURING:
        return new NiTexturingProperty;
    case NiProperty::VERTEX_COLOR:
        return new NiVertexColorProperty;
    case NiProperty::WIREFRAME:
        return new NiWireframeProperty;
    // Covers ZBUFFER, and would also catch any type without a case, so a new kind needs its own
    // case above. Callers keep uiType below MAX_TYPES.
    default:
        return new NiZBufferProperty;
    }
}

}  // namespace

void NiPropertySet::CreateDefaults()
{
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        // Replaces a default that was made earlier on demand; sets that already hold the earlier
        // object keep it.
        DefaultSlots()[i] = CreateDefault(i);
    }
}

void NiPropertySet::ReleaseDefaults()
{
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        // Drops the array's reference; a set still holding the property keeps it alive.
        DefaultSlots()[i] = nullptr;
    }
}

NiProperty* NiPropertySet::GetDefault(uint32_t uiType)
{
    if (uiType >= NiProperty::MAX_TYPES) {
        return nullptr;
    }
    ObjectRef<NiProperty>& spDefault = DefaultSlots()[uiType];
    // Fills an empty slot on demand, which also applies after ReleaseDefaults.
    if (!spDefault) {
        spDefault = CreateDefault(uiType);
    }
    return spDefault;
}

NiPropertySet::NiPropertySet()
{
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        m_aspProperty[i] = GetDefault(i);
    }
}

// The counted base is default-constructed, so the source's reference count is not carried over.
NiPropertySet::NiPropertySet(const NiPropertySet& kOther) : NiCountedObject()
{
    for (uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        m_aspProperty[i] = kOther.m_aspProperty[i];
    }
}

NiPropertySet::~NiPropertySet()
{
    // The test uses the value before the decrement, so the body sees 11 down to 0 and the unsigned
    // index never wraps inside it.
    for (uint32_t i = NiProperty::MAX_TYPES; i-- > 0;) {
        m_aspProperty[i] = nullptr;
    }
}

void NiPropertySet::SetProperty(NiProperty* pkProperty)
{
    // A null property or an out-of-range type leaves the set unchanged.
    if (pkProperty && pkProperty->Type() < NiProperty::MAX_TYPES) {
        m_aspProperty[pkProperty->Type()] = pkProperty;
    }
}
