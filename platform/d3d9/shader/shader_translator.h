#pragma once

#include <string>

#include "platform/d3d9/shader/shader_parser.h"

// What a pixel program's GLSL depends on beyond its code: the kind of texture
// bound to each sampler (2 two-dimensional, 3 cube), projected stages, fog and
// the alpha test, which follow the program in the pipeline.
struct PixelProgramContext {
    unsigned char samplerTypes[16] = {};
    // Shader model 1.1-1.3 texture reads divide by the last coordinate of a stage
    // whose texture transform is projected: its component count, else 0.
    unsigned char projectedCount[8] = {};
    unsigned char fogEnable = 0, fogTableMode = 0, alphaFunc = 8;
};

// GLSL 3.30 for a vertex program, writing the varyings all programs of the
// layer share (vDiffuse, vSpecular, vTex[8], vFog, vEyeDepth), and the clip
// distances of the user clip planes on in clipPlanes (bit i: plane i, in clip
// space). False with the reason for an instruction the layer does not
// translate.
bool TranslateVertexProgram(const ParsedShader& shader, unsigned clipPlanes, std::string* glsl, std::string* error);

// The user clip planes of a vertex stage (uniform uClipPlanes[6]): their
// declarations, and the statements that write the clip distance of every
// plane on in clipPlanes from the position (a vec4 expression). Nothing when
// no plane is on: some drivers clip by every distance a program writes,
// whether or not its plane is enabled.
std::string ClipPlaneDeclarations(unsigned clipPlanes);
std::string ClipDistanceWrites(unsigned clipPlanes, const std::string& position);
bool TranslatePixelProgram(const ParsedShader& shader, const PixelProgramContext& context, std::string* glsl,
                           std::string* error);
