#pragma once

#include "engine/core/math/ni_color.h"

class IniReader;

// The value kinds of the sky and weather files: colours of up to four
// comma-separated numbers on a 0..255 scale (fields may be quoted; fields
// not given read as 0), light colours of three such numbers, "true" flags and
// blend factor names.

inline constexpr float kByteToUnit = 0.003921569f;

NiRGBA ParseSkyColour(const char* text);
NiColor ParseLightColour(const char* text);

// The key's colour, or the default when the key is missing.
NiRGBA ReadSkyColour(IniReader& reader, const char* key, const NiRGBA& defaultValue);
// The key's light colour; (0, 0, 0) when the key is missing.
NiColor ReadLightColour(IniReader& reader, const char* key);
// True exactly when the value is "true" in any case; false when missing.
bool ReadSkyFlag(IniReader& reader, const char* key);
// The blend factor of a name compared in upper case; 0 (ALPHA_ONE) for a
// name not in the table, the default's value when the key is missing.
int ReadBlendFactor(IniReader& reader, const char* key, const char* defaultName);
int BlendFactorFromName(const char* name);

// Plain reads with the file's defaults.
float ReadSkyFloat(IniReader& reader, const char* key, float defaultValue);
int ReadSkyInt(IniReader& reader, const char* key, int defaultValue);
