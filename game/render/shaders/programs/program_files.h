#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

struct IDirect3DVertexDeclaration9;

// The game's programs are shader assembly files in the shader-program
// directory ("<name>.vsh", "<name>.psh"). These assemble the file of the
// name the first time and hand the code to the program lookup, so a program
// is made once and shared by name; null when the file is missing or does not
// assemble.
ObjectRef<NiD3DVertexShader> LoadVertexProgram(const char* pcName, IDirect3DVertexDeclaration9* pkDeclaration);
ObjectRef<NiD3DPixelShader> LoadPixelProgram(const char* pcName);
// A vertex program the lookup makes from the file's text itself.
ObjectRef<NiD3DVertexShader> LoadVertexProgramText(const char* pcName, IDirect3DVertexDeclaration9* pkDeclaration);
