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
// layer share (vDiffuse, vSpecular, vTex[8], vFog, vEyeDepth). False with the
// reason for an instruction the layer does not translate.
bool TranslateVertexProgram(const ParsedShader& shader, std::string* glsl, std::string* error);
bool TranslatePixelProgram(const ParsedShader& shader, const PixelProgramContext& context, std::string* glsl,
                           std::string* error);
