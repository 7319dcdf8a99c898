#pragma once

#include <string>

#include "platform/d3d9/gl/fixed_function_key.h"

// GLSL 3.30 sources emulating the fixed-function pipeline for a state key.
// Both stages talk through the varyings every program of the layer shares:
// vDiffuse, vSpecular, vTex[8], vFog (fog factor) and vEyeDepth.
std::string FixedFunctionVertexSource(const FixedFunctionKey& key);
std::string FixedFunctionFragmentSource(const FixedFunctionKey& key);

// Attribute locations by declaration usage; the programs of the layer all use them.
constexpr int kAttribPosition = 0;
constexpr int kAttribBlendWeight = 1;
constexpr int kAttribBlendIndices = 2;
constexpr int kAttribNormal = 3;
constexpr int kAttribColor0 = 4;
constexpr int kAttribColor1 = 5;
constexpr int kAttribTexCoord0 = 6;  // 6 to 13
constexpr int kAttribTangent = 14;
constexpr int kAttribBinormal = 15;
// Location of an element, -1 for a usage the layer does not feed.
int AttributeLocation(int usage, int usageIndex);
