/*
 * Declares the creator for shader source that needs an entry point and a target, and whose
 * programs carry a constant table. It derives directly from the common creator, not from the one
 * for assembly and object code, because its compile step returns that table along with the code.
 * The public Create methods lead into two private makers, one for each shader stage, and both rely
 * on the same Compile.
 */
#pragma once

#include "engine/dx9/shader/program/ni_d3d_shader_program_creator.h"
#include "platform/d3dx9/d3dx9_types.h"

// High-level shader source (".hlsl") compiled through D3DX. This platform has
// no high-level compiler: every compile fails and is reported with the
// compiler's message; recreating from stored byte code still works.
class NiD3DShaderProgramCreatorHLSL : public NiD3DShaderProgramCreator {
public:
    // A null or empty entry point means "main", and a null or empty target means the profile of
    // the current device.
    ObjectRef<NiD3DVertexShader> CreateVertexShaderFromFile(const char* pcFileName, const char* pcShaderName,
                                                            const char* pcEntryPoint, const char* pcShaderTarget,
                                                            IDirect3DVertexDeclaration9* pkDeclaration,
                                                            uint32_t uiUsage, bool bSoftwareVP) override;
    ObjectRef<NiD3DVertexShader> CreateVertexShaderFromBuffer(const void* pvBuffer, uint32_t uiBufferSize,
                                                              const char* pcShaderName, const char* pcEntryPoint,
                                                              const char* pcShaderTarget,
                                                              IDirect3DVertexDeclaration9* pkDeclaration,
                                                              uint32_t uiUsage, bool bSoftwareVP) override;
    ObjectRef<NiD3DPixelShader> CreatePixelShaderFromFile(const char* pcFileName, const char* pcShaderName,
                                                          const char* pcEntryPoint,
                                                          const char* pcShaderTarget) override;
    ObjectRef<NiD3DPixelShader> CreatePixelShaderFromBuffer(const void* pvBuffer, uint32_t uiBufferSize,
                                                            const char* pcShaderName, const char* pcEntryPoint,
                                                            const char* pcShaderTarget) override;
    // Also reads the constant table again from the stored code, if the program is of the
    // high-level kind.
    bool RecreateVertexShader(NiD3DVertexShader* pkShader) override;
    bool RecreatePixelShader(NiD3DPixelShader* pkShader) override;

private:
    // Compiled code and its constant table, or empty code after the report.
    struct Compiled {
        // Move-only, since it owns its block through a unique_ptr; this makes the whole struct
        // move-only.
        NiD3DProgramCode m_kCode;
        // Not released by this struct: whoever receives the result must pass the pointer on or
        // release it.
        ID3DXConstantTable* m_pkTable = nullptr;
    };
    // Exactly one source is used: the path if it is not null, otherwise the buffer.
    Compiled Compile(const char* pcPath, const void* pvBuffer, uint32_t uiBufferSize, const char* pcEntryPoint,
                     const char* pcShaderTarget) const;
    // The path is null for source from memory, and the program's file name is then set from that
    // null.
    ObjectRef<NiD3DVertexShader> MakeVertex(const char* pcPath, const void* pvBuffer, uint32_t uiBufferSize,
                                            const char* pcShaderName, const char* pcEntryPoint,
                                            const char* pcShaderTarget, IDirect3DVertexDeclaration9* pkDeclaration,
                                            uint32_t uiUsage, bool bSoftwareVP);
    ObjectRef<NiD3DPixelShader> MakePixel(const char* pcPath, const void* pvBuffer, uint32_t uiBufferSize,
                                          const char* pcShaderName, const char* pcEntryPoint,
                                          const char* pcShaderTarget);
};
