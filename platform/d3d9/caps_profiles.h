#pragma once

#include <string>
#include <vector>

#include "platform/d3d9/d3d9_caps.h"

// Device capability profiles. The shader-model-2 profile is what the OpenGL
// device reports; the others let tests walk the branches older cards take.
D3DCAPS9 CapsShaderModel2();
// A card with vs_1_1 and ps_1_4, eight stages, no table fog.
D3DCAPS9 CapsShaderModel1();
// A fixed-function card: two stages, no programs, no TEMP argument, no bump mapping,
// square power-of-two textures only, no mipmapped cube maps.
D3DCAPS9 CapsFixedFunction();

struct NamedCaps {
    std::string name;
    D3DCAPS9 caps;
};
// Every profile by name: "sm2", "sm1", "fixed".
std::vector<NamedCaps> AllCapsProfiles();
