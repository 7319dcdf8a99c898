#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

// Makes vertex and pixel programs of one source kind, from a file (found
// through the program factory's directory) or from memory. Every failure is
// reported through the shader registry and leaves no program behind.
class NiD3DShaderProgramCreator {
public:
    virtual ~NiD3DShaderProgramCreator() = default;

    uint32_t GetFlags() const { return m_uiFlags; }
    void SetFlags(uint32_t uiFlags) { m_uiFlags = uiFlags; }

    virtual ObjectRef<NiD3DVertexShader> CreateVertexShaderFromFile(
        const char* pcFileName, const char* pcShaderName, const char* pcEntryPoint, const char* pcShaderTarget,
        IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage, bool bSoftwareVP) = 0;
    virtual ObjectRef<NiD3DVertexShader> CreateVertexShaderFromBuffer(
        const void* pvBuffer, uint32_t uiBufferSize, const char* pcShaderName, const char* pcEntryPoint,
        const char* pcShaderTarget, IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage,
        bool bSoftwareVP) = 0;
    virtual ObjectRef<NiD3DPixelShader> CreatePixelShaderFromFile(const char* pcFileName, const char* pcShaderName,
                                                                  const char* pcEntryPoint,
                                                                  const char* pcShaderTarget) = 0;
    virtual ObjectRef<NiD3DPixelShader> CreatePixelShaderFromBuffer(const void* pvBuffer, uint32_t uiBufferSize,
                                                                    const char* pcShaderName,
                                                                    const char* pcEntryPoint,
                                                                    const char* pcShaderTarget) = 0;
    // Makes the Direct3D shader again from the program's stored code.
    virtual bool RecreateVertexShader(NiD3DVertexShader* pkShader) = 0;
    virtual bool RecreatePixelShader(NiD3DPixelShader* pkShader) = 0;

protected:
    // The device's shader from the code; reports the failure under the program name.
    static IDirect3DVertexShader9* MakeVertexShader(const void* pvCode, const char* pcShaderName);
    static IDirect3DPixelShader9* MakePixelShader(const void* pvCode, const char* pcShaderName);
    // The resolved path of a program file, or false after reporting why not.
    static bool FindProgramFile(const char* pcFileName, char* pcPath, uint32_t uiSize);

    uint32_t m_uiFlags = 0;
};

// Byte code held while a program is made.
struct NiD3DProgramCode {
    std::unique_ptr<uint8_t[]> m_pvCode;
    uint32_t m_uiSize = 0;
};

// Creators whose sources become byte code without a constant table (assembly
// and object code): they differ only in how the code is loaded.
class NiD3DShaderProgramCreatorCode : public NiD3DShaderProgramCreator {
public:
    // Empty code after reporting the failure.
    virtual NiD3DProgramCode LoadShaderFile(const char* pcPath) = 0;
    virtual NiD3DProgramCode LoadShaderBuffer(const void* pvBuffer, uint32_t uiBufferSize) = 0;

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
    bool RecreateVertexShader(NiD3DVertexShader* pkShader) override;
    bool RecreatePixelShader(NiD3DPixelShader* pkShader) override;

private:
    ObjectRef<NiD3DVertexShader> MakeVertexProgram(NiD3DProgramCode kCode, const char* pcFileName,
                                                   const char* pcShaderName,
                                                   IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage,
                                                   bool bSoftwareVP);
    ObjectRef<NiD3DPixelShader> MakePixelProgram(NiD3DProgramCode kCode, const char* pcFileName,
                                                 const char* pcShaderName);
};

// Shader assembly (".vsh", ".psh") through the layer's assembler.
class NiD3DShaderProgramCreatorAsm : public NiD3DShaderProgramCreatorCode {
public:
    NiD3DProgramCode LoadShaderFile(const char* pcPath) override;
    NiD3DProgramCode LoadShaderBuffer(const void* pvBuffer, uint32_t uiBufferSize) override;
};

// Compiled byte code (".vso", ".pso"), read as it is.
class NiD3DShaderProgramCreatorObj : public NiD3DShaderProgramCreatorCode {
public:
    NiD3DProgramCode LoadShaderFile(const char* pcPath) override;
    NiD3DProgramCode LoadShaderBuffer(const void* pvBuffer, uint32_t uiBufferSize) override;
};
