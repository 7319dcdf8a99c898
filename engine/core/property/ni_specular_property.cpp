/*
 * Implements the class macros for NiSpecularProperty, again bypassing NiOnOffProperty as the named
 * base.
 */
#include "engine/core/property/ni_specular_property.h"

NI_IMPLEMENT_CLASS(NiSpecularProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiSpecularProperty)
