#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

struct IDirect3DVertexDeclaration9;

// The game's shaders get their programs by name: the program factory's
// program of that name when it has one (whatever data the caller passes),
// else one the factory makes from the data through the creator of its kind
// and keeps under the name. Null for a null name or data, or when the
// program cannot be made.

// Vertex program from assembly text (zero-terminated).
ObjectRef<NiD3DVertexShader> GetVertexProgramFromText(const char* pcName, const char* pcText,
                                                      IDirect3DVertexDeclaration9* pkDeclaration);
// Vertex program from a compiled block.
ObjectRef<NiD3DVertexShader> GetVertexProgram(const char* pcName, uint32_t uiSize, const void* pvBlock,
                                              IDirect3DVertexDeclaration9* pkDeclaration);
// Pixel program from a compiled block.
ObjectRef<NiD3DPixelShader> GetPixelProgram(const char* pcName, uint32_t uiSize, const void* pvBlock);
