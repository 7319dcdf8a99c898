#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/d3d9/gl/program_binary_cache.h"

// A linked GLSL program and the locations of the uniforms the layer feeds;
// -1 marks a uniform the program does not use.
struct GLProgram {
    GLuint name = 0;
    GLint viewport = -1;
    GLint clipPlanes = -1;
    GLint world = -1, view = -1, proj = -1, texMatrix = -1;
    GLint matDiffuse = -1, matAmbient = -1, matSpecular = -1, matEmissive = -1, matPower = -1;
    GLint globalAmbient = -1;
    GLint lightDiffuse = -1, lightSpecular = -1, lightAmbient = -1;
    GLint lightPosition = -1, lightDirection = -1, lightAttenuation = -1, lightSpot = -1;
    GLint fog = -1, fogColor = -1, tfactor = -1, stageConstant = -1, bumpMatrix = -1, bumpLuminance = -1;
    GLint alphaRef = -1;
    GLint vsFloat = -1, vsInt = -1, vsBool = -1, psFloat = -1, psInt = -1, psBool = -1;
};

// Compiles and links a program, or takes it from the cache's binary of the
// same sources (a linked one then goes into the cache); on failure returns a
// program with name 0 and the log in error.
GLProgram LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* error,
                      const ProgramBinaryCache* cache = nullptr);
void DeleteProgram(GLProgram* program);
