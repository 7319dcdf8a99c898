#pragma once

#include <vector>

#include "platform/d3d9/d3d9_structs.h"

// Vertex declarations and flexible vertex format codes.

// Bytes of one element of a declaration type; 0 for UNUSED or an unknown type.
UINT DeclTypeSize(BYTE type);
// Number of components a declaration type delivers to a program (1-4), 0 when unknown.
UINT DeclTypeComponents(BYTE type);

// The declaration elements (without the end marker) a vertex format code stands for,
// all in stream 0; empty for a code without a position.
std::vector<D3DVERTEXELEMENT9> ElementsFromFVF(DWORD fvf);
// Bytes of one vertex of a format code.
UINT FVFVertexSize(DWORD fvf);

// Elements of a declaration up to its end marker; false when the list is longer
// than the longest declaration or an element has an unknown type.
bool ReadDeclaration(const D3DVERTEXELEMENT9* elements, std::vector<D3DVERTEXELEMENT9>* out);
