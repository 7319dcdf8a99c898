/*
 * Finds or creates shader programs by name in the program factory. The three functions follow the
 * same path: refuse null input, return the factory's program of that name if there is one, else
 * create it from the caller's data. They differ in the kind string handed to the factory, "vsh"
 * for text and "vso" or "pso" for compiled blocks.
 */
#include "game/render/shaders/programs/program_lookup.h"

#include <cstring>

#include "engine/dx9/shader/program/ni_d3d_program_factory.h"

ObjectRef<NiD3DVertexShader> GetVertexProgramFromText(const char* pcName, const char* pcText,
                                                      IDirect3DVertexDeclaration9* pkDeclaration)
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    if (!pcName || !pcText || !pkFactory)
        return nullptr;
    // The name alone decides a hit: a second caller with other text or another declaration gets
    // the first program.
    if (NiD3DVertexShader* pkExisting = pkFactory->FindVertexProgram(pcName))
        return pkExisting;
    // The length leaves out the terminating zero, and text after an embedded zero would be
    // dropped.
    return pkFactory->CreateVertexProgram(pcText, uint32_t(std::strlen(pcText)), "vsh", pcName, nullptr, nullptr,
                                          pkDeclaration, 0, false);
}

ObjectRef<NiD3DVertexShader> GetVertexProgram(const char* pcName, uint32_t uiSize, const void* pvBlock,
                                              IDirect3DVertexDeclaration9* pkDeclaration)
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    if (!pcName || !pvBlock || !pkFactory)
        return nullptr;
    if (NiD3DVertexShader* pkExisting = pkFactory->FindVertexProgram(pcName))
        return pkExisting;
    // uiSize must be the block's length in bytes, since compiled code may contain zeros and cannot
    // be measured like text.
    return pkFactory->CreateVertexProgram(pvBlock, uiSize, "vso", pcName, nullptr, nullptr, pkDeclaration, 0, false);
}

ObjectRef<NiD3DPixelShader> GetPixelProgram(const char* pcName, uint32_t uiSize, const void* pvBlock)
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    if (!pcName || !pvBlock || !pkFactory)
        return nullptr;
    if (NiD3DPixelShader* pkExisting = pkFactory->FindPixelProgram(pcName))
        return pkExisting;
    return pkFactory->CreatePixelProgram(pvBlock, uiSize, "pso", pcName, nullptr, nullptr);
}
