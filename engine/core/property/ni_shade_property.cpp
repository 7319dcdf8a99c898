/*
 * Implements the class macros for NiShadeProperty, naming NiProperty as base because
 * NiOnOffProperty has no type record.
 */
#include "engine/core/property/ni_shade_property.h"

NI_IMPLEMENT_CLASS(NiShadeProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiShadeProperty)
