/*
 * Compiles high-level shader source through D3DX into program objects that keep both the byte code
 * and the constant table. The Create methods check their input and pass either a path or a buffer
 * to MakeVertex or MakePixel, which fill in a default entry point and target, call Compile, and
 * then create the device shader with the helpers of the base class. The constant table travels as
 * a raw pointer from Compile into the program, so it must be handed over before any early return.
 * The Recreate methods bypass the compiler: shader and table are both derived from the byte code
 * stored in the program.
 */
#include "engine/dx9/shader/program/ni_d3d_shader_program_creator_hlsl.h"

#include <cstring>

#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/program/ni_d3d_hlsl_shader.h"
#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "platform/d3dx9/d3dx9_shader.h"

namespace {

// Null and empty both become "main". The caller's pointer is returned uncopied, so it must live as
// long as the result is used.
const char* EntryPointOrMain(const char* pcEntryPoint)
{
    return pcEntryPoint && pcEntryPoint[0] ? pcEntryPoint : "main";
}

}  // namespace

// A non-null path selects the file and the buffer is then ignored; with a null path the buffer and
// its size must be valid. Entry point and target must already have their defaults, as this method
// does not fill them in.
NiD3DShaderProgramCreatorHLSL::Compiled NiD3DShaderProgramCreatorHLSL::Compile(const char* pcPath,
                                                                               const void* pvBuffer,
                                                                               uint32_t uiBufferSize,
                                                                               const char* pcEntryPoint,
                                                                               const char* pcShaderTarget) const
{
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    Compiled kResult;
    // Neither macros nor an include handler are passed. Unlike the assembler's loaders, this hands
    // the flags to D3DX unmasked.
    const HRESULT hr =
        pcPath ? D3DXCompileShaderFromFileA(pcPath, nullptr, nullptr, pcEntryPoint, pcShaderTarget, m_uiFlags,
                                            &pkCode, &pkErrors, &kResult.m_pkTable)
               : D3DXCompileShader(static_cast<const char*>(pvBuffer), uiBufferSize, nullptr, nullptr, pcEntryPoint,
                                   pcShaderTarget, m_uiFlags, &pkCode, &pkErrors, &kResult.m_pkTable);
    // Success also requires a code buffer, so a non-null code block in the result can be relied on
    // as the sign of success.
    if (SUCCEEDED(hr) && pkCode) {
        kResult.m_kCode.m_uiSize = pkCode->GetBufferSize();
        // Copied because the D3DX buffer is released below, while the program keeps its code for
        // recreation.
        kResult.m_kCode.m_pvCode = std::make_unique<uint8_t[]>(kResult.m_kCode.m_uiSize);
        std::memcpy(kResult.m_kCode.m_pvCode.get(), pkCode->GetBufferPointer(), kResult.m_kCode.m_uiSize);
    } else {
        // The compiler may fail without giving any message, so a fixed text takes the place of a
        // missing error buffer.
        const char* pcText = pkErrors ? static_cast<const char*>(pkErrors->GetBufferPointer()) : "NONE REPORTED";
        if (pcPath)
            NiD3DShaderRegistry::ReportError(1, false, "Failed to compile shader %s in file %s\nError: %s\n",
                                             pcEntryPoint, pcPath, pcText);
        else
            NiD3DShaderRegistry::ReportError(1, false, "Failed to assemble shader %s from memory\nError: %s\n",
                                             pcEntryPoint, pcText);
        // A table that came with a failed compile is released and cleared here, so callers never
        // receive a table without code.
        if (kResult.m_pkTable)
            kResult.m_pkTable->Release();
        kResult.m_pkTable = nullptr;
    }
    // Released on both paths, and only after the error text has been reported, since that text
    // points into the error buffer.
    if (pkCode)
        pkCode->Release();
    if (pkErrors)
        pkErrors->Release();
    return kResult;
}

// Shared by the file and buffer variants, which differ only in whether the path is null. A null
// result means that the compile or the device creation failed, and both have been reported by
// then.
ObjectRef<NiD3DVertexShader> NiD3DShaderProgramCreatorHLSL::MakeVertex(
    const char* pcPath, const void* pvBuffer, uint32_t uiBufferSize, const char* pcShaderName,
    const char* pcEntryPoint, const char* pcShaderTarget, IDirect3DVertexDeclaration9* pkDeclaration,
    uint32_t uiUsage, bool bSoftwareVP)
{
    pcEntryPoint = EntryPointOrMain(pcEntryPoint);
    // Without a target, D3DX is asked for the vertex profile that suits the current device, so the
    // same source can compile to different targets on different devices.
    if (!pcShaderTarget || !pcShaderTarget[0])
        pcShaderTarget = D3DXGetVertexShaderProfile(NiD3DShaderBinding::GetDevice());
    Compiled kCompiled = Compile(pcPath, pvBuffer, uiBufferSize, pcEntryPoint, pcShaderTarget);
    ObjectRef<NiD3DHLSLVertexShader> spProgram = new NiD3DHLSLVertexShader;
    // The program gets the table before the first early return, so no path below has to release
    // it. After a failed compile this passes null, and the program is dropped again on return.
    spProgram->SetConstantTable(kCompiled.m_pkTable);
    if (!kCompiled.m_kCode.m_pvCode)
        return nullptr;
    // Must run before the code is moved into the program further down, as the move leaves the
    // local block null.
    IDirect3DVertexShader9* pkD3DShader = MakeVertexShader(kCompiled.m_kCode.m_pvCode.get(), pcShaderName);
    if (!pkD3DShader)
        return nullptr;
    spProgram->SetName(pcShaderName);
    spProgram->SetFileName(pcPath);
    spProgram->SetCode(kCompiled.m_kCode.m_uiSize, std::move(kCompiled.m_kCode.m_pvCode));
    spProgram->SetVertexShader(pkD3DShader);
    // The entry point and target stored are the ones really used, defaults included, so a caller
    // that passed null finds "main" here.
    spProgram->SetEntryPoint(pcEntryPoint);
    spProgram->SetShaderTarget(pcShaderTarget);
    spProgram->SetUsage(uiUsage);
    spProgram->SetDeclaration(pkDeclaration);
    spProgram->SetSoftwareVP(bSoftwareVP);
    // The local reference is of the derived type, so a base class reference is built from its raw
    // pointer while the local one still keeps the object alive.
    return ObjectRef<NiD3DVertexShader>(spProgram.Get());
}

// Follows the steps of MakeVertex without usage, declaration and software processing, which pixel
// programs do not have.
ObjectRef<NiD3DPixelShader> NiD3DShaderProgramCreatorHLSL::MakePixel(const char* pcPath, const void* pvBuffer,
                                                                     uint32_t uiBufferSize,
                                                                     const char* pcShaderName,
                                                                     const char* pcEntryPoint,
                                                                     const char* pcShaderTarget)
{
    pcEntryPoint = EntryPointOrMain(pcEntryPoint);
    // The default comes from the pixel profile of the device, which is queried separately from the
    // vertex profile.
    if (!pcShaderTarget || !pcShaderTarget[0])
        pcShaderTarget = D3DXGetPixelShaderProfile(NiD3DShaderBinding::GetDevice());
    Compiled kCompiled = Compile(pcPath, pvBuffer, uiBufferSize, pcEntryPoint, pcShaderTarget);
    ObjectRef<NiD3DHLSLPixelShader> spProgram = new NiD3DHLSLPixelShader;
    // Handed over before the test for code, for the same reason as in MakeVertex: the raw table
    // pointer would otherwise be left behind on an early return.
    spProgram->SetConstantTable(kCompiled.m_pkTable);
    if (!kCompiled.m_kCode.m_pvCode)
        return nullptr;
    IDirect3DPixelShader9* pkD3DShader = MakePixelShader(kCompiled.m_kCode.m_pvCode.get(), pcShaderName);
    if (!pkD3DShader)
        return nullptr;
    spProgram->SetName(pcShaderName);
    spProgram->SetFileName(pcPath);
    spProgram->SetCode(kCompiled.m_kCode.m_uiSize, std::move(kCompiled.m_kCode.m_pvCode));
    spProgram->SetPixelShader(pkD3DShader);
    spProgram->SetEntryPoint(pcEntryPoint);
    spProgram->SetShaderTarget(pcShaderTarget);
    return ObjectRef<NiD3DPixelShader>(spProgram.Get());
}

// The path found is used both for compiling and as the program's stored file name; a failed lookup
// has been reported by FindProgramFile.
ObjectRef<NiD3DVertexShader> NiD3DShaderProgramCreatorHLSL::CreateVertexShaderFromFile(
    const char* pcFileName, const char* pcShaderName, const char* pcEntryPoint, const char* pcShaderTarget,
    IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage, bool bSoftwareVP)
{
    char acPath[NiD3DProgramFactory::MAX_PATH_LENGTH];
    if (!FindProgramFile(pcFileName, acPath, sizeof(acPath)))
        return nullptr;
    return MakeVertex(acPath, nullptr, 0, pcShaderName, pcEntryPoint, pcShaderTarget, pkDeclaration, uiUsage,
                      bSoftwareVP);
}

ObjectRef<NiD3DVertexShader> NiD3DShaderProgramCreatorHLSL::CreateVertexShaderFromBuffer(
    const void* pvBuffer, uint32_t uiBufferSize, const char* pcShaderName, const char* pcEntryPoint,
    const char* pcShaderTarget, IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage, bool bSoftwareVP)
{
    // Checked here because Compile takes the buffer as it comes and has no test of its own for
    // null or zero size.
    if (!pvBuffer || uiBufferSize == 0) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return nullptr;
    }
    return MakeVertex(nullptr, pvBuffer, uiBufferSize, pcShaderName, pcEntryPoint, pcShaderTarget, pkDeclaration,
                      uiUsage, bSoftwareVP);
}

// Null buffer and size 0 go with the path, as Compile reads them only when the path is null.
ObjectRef<NiD3DPixelShader> NiD3DShaderProgramCreatorHLSL::CreatePixelShaderFromFile(const char* pcFileName,
                                                                                     const char* pcShaderName,
                                                                                     const char* pcEntryPoint,
                                                                                     const char* pcShaderTarget)
{
    char acPath[NiD3DProgramFactory::MAX_PATH_LENGTH];
    if (!FindProgramFile(pcFileName, acPath, sizeof(acPath)))
        return nullptr;
    return MakePixel(acPath, nullptr, 0, pcShaderName, pcEntryPoint, pcShaderTarget);
}

ObjectRef<NiD3DPixelShader> NiD3DShaderProgramCreatorHLSL::CreatePixelShaderFromBuffer(const void* pvBuffer,
                                                                                       uint32_t uiBufferSize,
                                                                                       const char* pcShaderName,
                                                                                       const char* pcEntryPoint,
                                                                                       const char* pcShaderTarget)
{
    // The same guard as for vertex buffers, needed before MakePixel since nothing after it tests
    // the buffer.
    if (!pvBuffer || uiBufferSize == 0) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return nullptr;
    }
    return MakePixel(nullptr, pvBuffer, uiBufferSize, pcShaderName, pcEntryPoint, pcShaderTarget);
}

// Works without source, entry point or target. A null program or a code size of 0 returns false
// without a report.
bool NiD3DShaderProgramCreatorHLSL::RecreateVertexShader(NiD3DVertexShader* pkShader)
{
    if (!pkShader || !pkShader->GetCodeSize())
        return false;
    IDirect3DVertexShader9* pkD3DShader = MakeVertexShader(pkShader->GetCode(), pkShader->GetName());
    // Stored even when null. The setter overwrites the raw pointer without a release, so the old
    // shader must be gone by now.
    pkShader->SetVertexShader(pkD3DShader);
    // A program of another class still gets its shader back; only the table step is left out for
    // it.
    if (auto* pkHLSL = dynamic_cast<NiD3DHLSLVertexShader*>(pkShader)) {
        ID3DXConstantTable* pkTable = nullptr;
        // The table is read from the byte code itself, where the compiler embeds it. The return
        // code is not examined: if no table is found the pointer remains null and that null is
        // stored.
        D3DXGetShaderConstantTable(static_cast<const DWORD*>(pkShader->GetCode()), &pkTable);
        pkHLSL->SetConstantTable(pkTable);
    }
    // Only the shader decides the result; a missing table does not turn it into a failure.
    return pkD3DShader != nullptr;
}

// Pixel counterpart of RecreateVertexShader, with the same silent false for a null program or one
// without code.
bool NiD3DShaderProgramCreatorHLSL::RecreatePixelShader(NiD3DPixelShader* pkShader)
{
    if (!pkShader || !pkShader->GetCodeSize())
        return false;
    IDirect3DPixelShader9* pkD3DShader = MakePixelShader(pkShader->GetCode(), pkShader->GetName());
    pkShader->SetPixelShader(pkD3DShader);
    if (auto* pkHLSL = dynamic_cast<NiD3DHLSLPixelShader*>(pkShader)) {
        ID3DXConstantTable* pkTable = nullptr;
        D3DXGetShaderConstantTable(static_cast<const DWORD*>(pkShader->GetCode()), &pkTable);
        // Runs even if the device shader could not be made, so the table is refreshed
        // independently of the result returned below.
        pkHLSL->SetConstantTable(pkTable);
    }
    return pkD3DShader != nullptr;
}
