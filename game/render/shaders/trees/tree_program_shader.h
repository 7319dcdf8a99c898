#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"

struct IDirect3DVertexDeclaration9;

// What the two tree shaders share: the engine's fixed-function passes for
// texturing and blending, with a vertex program that places, lights and fogs
// the vertices (position, normal, a colour carrying indices, one coordinate
// set). A program that cannot be made stays empty and the fixed-function
// vertex path draws instead.
class TreeProgramShader : public NiD3DDefaultShader {
public:
    ~TreeProgramShader() override;

    NiD3DVertexShader* GetProgram() const { return m_spProgram; }

protected:
    // Builds the layout, its declaration, the program of that name and the
    // fog states that let the program's fog output through.
    explicit TreeProgramShader(const char* pcProgram);

    // Writes vectors of four floats from the register (nothing for none).
    void WriteVectors(uint32_t uiRegister, const float* pfVectors, uint32_t uiVectors);
    void GiveProgramToPasses();

    ObjectRef<NiD3DVertexShader> m_spProgram;
    IDirect3DVertexDeclaration9* m_pkDeclaration = nullptr;
};
