#pragma once

#include "engine/core/property/ni_on_off_property.h"

// Switches specular highlights on or off (bit 0 of the flag word).
NI_DECLARE_ON_OFF_PROPERTY(NiSpecularProperty, SPECULAR, 0, "m_bSpec");
