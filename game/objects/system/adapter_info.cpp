/*
 * Keeps the adapter's shader versions and quirk bits, zero until set.
 */
#include "game/objects/system/adapter_info.h"

namespace {
AdapterShaderVersions gVersions;
unsigned gQuirks = 0;
}  // namespace

const AdapterShaderVersions& GetAdapterShaderVersions() { return gVersions; }

void SetAdapterShaderVersions(const AdapterShaderVersions& versions) { gVersions = versions; }

// The range test must precede the shift, which is undefined for negative or too large counts.
bool TestAdapterQuirk(int bit) { return bit >= 0 && bit < 32 && ((gQuirks >> bit) & 1u) != 0; }

void SetAdapterQuirks(unsigned bits) { gQuirks = bits; }
