/*
 * Implements the class macros for NiDitherProperty, with NiProperty named as its base.
 */
#include "engine/core/property/ni_dither_property.h"

NI_IMPLEMENT_CLASS(NiDitherProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiDitherProperty)
