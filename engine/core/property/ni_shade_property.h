#pragma once

#include "engine/core/property/ni_on_off_property.h"

// Switches smooth (Gouraud) shading on or off (bit 0 of the flag word).
NI_DECLARE_ON_OFF_PROPERTY(NiShadeProperty, SHADE, 1, "m_bSmooth");
