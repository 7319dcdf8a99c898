#pragma once

// What the start-up learnt about the display adapter: its shader versions
// and the quirk bits of its vendor and device.
struct AdapterShaderVersions {
    int vertexMajor = 0;
    int vertexMinor = 0;
    int pixelMajor = 0;
    int pixelMinor = 0;
};

// provisional: the full version is filled by the system and adapter detection at start-up
const AdapterShaderVersions& GetAdapterShaderVersions();
void SetAdapterShaderVersions(const AdapterShaderVersions& versions);

// Whether quirk bit `bit` (0..31) is set.
// provisional: the full version sets the bits from the adapter's vendor and device ids
bool TestAdapterQuirk(int bit);
void SetAdapterQuirks(unsigned bits);
