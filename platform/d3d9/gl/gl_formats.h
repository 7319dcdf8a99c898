#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/d3d9/d3d9_enums.h"

// How a surface format is stored in OpenGL.
enum class GLTexelKind {
    Bgra8,       // 8-bit texels in their own blue-first order (A8R8G8B8, X8R8G8B8)
    Rgba8,       // decoded on the CPU to 8-bit RGBA
    Float,       // decoded on the CPU to 32-bit float RGBA (bump and float formats)
    Compressed,  // uploaded as is (DXT)
};

// The storage asked of OpenGL and the order texels are handed over in. Blue-
// first texels go to an unsized format, so the driver keeps them in their own
// order: they are uploaded as plain copies, and the software rasteriser
// samples and blends them without reordering each texel.
struct GLFormat {
    GLTexelKind kind = GLTexelKind::Rgba8;
    GLenum internalFormat = GL_RGBA8;
    GLenum uploadFormat = GL_RGBA;
};

// Storage of a format, false for one OpenGL cannot hold.
bool GLFormatFor(D3DFORMAT format, GLFormat* out);

// Copies rows of a format of kind Bgra8 (A8R8G8B8 or X8R8G8B8), tightly packed; X8R8G8B8 gets an opaque alpha.
void CopyToBgra8(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch, std::vector<BYTE>* out);
// Decodes rows of a surface format into tightly packed RGBA8 or float RGBA texels.
bool DecodeToRgba8(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch,
                   std::vector<BYTE>* out);
bool DecodeToFloat(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch,
                   std::vector<float>* out);
// Encodes packed RGBA8 texels (rows top first) into a surface format.
bool EncodeFromRgba8(D3DFORMAT format, const BYTE* rgba, UINT width, UINT height, BYTE* dest, UINT pitch);
