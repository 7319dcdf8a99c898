/*
 * Ties NiWireframeProperty to its base NiProperty and supplies its creation code.
 */
#include "engine/core/property/ni_wireframe_property.h"

NI_IMPLEMENT_CLASS(NiWireframeProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiWireframeProperty)
