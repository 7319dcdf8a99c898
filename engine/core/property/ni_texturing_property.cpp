#include "engine/core/property/ni_texturing_property.h"

NI_IMPLEMENT_CLASS(NiTexturingProperty, NiProperty)

NiTexturingProperty::NiTexturingProperty() : NiProperty(0)
{
    // provisional: the full version starts with apply mode 2 (modulate) and seven empty map slots, and streams, copies and compares its maps
}
