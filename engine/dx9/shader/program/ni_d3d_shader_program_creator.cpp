/*
 * Turns shader assembly or ready byte code into vertex and pixel program objects, and makes their
 * Direct3D shaders again from the code those objects keep. A Create method resolves a path or
 * takes a buffer, asks the virtual loader of the Asm or Obj class for byte code, and passes the
 * result to MakeVertexProgram or MakePixelProgram. These create the device shader first and fill
 * in a program object only when that worked. Between loader and maker a null code block is the
 * sign of failure. Recreating skips the loaders altogether, so it needs neither the file nor the
 * assembler.
 */
#include "engine/dx9/shader/program/ni_d3d_shader_program_creator.h"

#include <cstring>

#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "platform/d3dx9/d3dx9_shader.h"
#include "platform/file/file_system.h"

namespace {

// The result owns its bytes, because the source is either a D3DX buffer that is released right
// afterwards or memory that belongs to the caller. The source must be readable for the full size.
NiD3DProgramCode CopyCode(const void* pvCode, uint32_t uiSize)
{
    NiD3DProgramCode kCode;
    kCode.m_pvCode = std::make_unique<uint8_t[]>(uiSize);
    std::memcpy(kCode.m_pvCode.get(), pvCode, uiSize);
    kCode.m_uiSize = uiSize;
    return kCode;
}

// The program's stored code as a fresh block for the device.
const void* StoredCode(const NiD3DShaderProgram& kProgram)
{
    // This lends out the program's own block without copying it, so it is valid only while the
    // program keeps that code. A size of 0 gives null, which lets the callers test one pointer
    // instead of pointer and size.
    return kProgram.GetCodeSize() ? kProgram.GetCode() : nullptr;
}

}  // namespace

// No size is passed because Direct3D reads the tokens up to the end marker in the byte code, so
// the block must hold a complete shader. The caller receives the one reference and has to hand it
// on, here through SetVertexShader.
IDirect3DVertexShader9* NiD3DShaderProgramCreator::MakeVertexShader(const void* pvCode, const char* pcShaderName)
{
    IDirect3DDevice9* pkDevice = NiD3DShaderBinding::GetDevice();
    IDirect3DVertexShader9* pkShader = nullptr;
    // A missing device is turned into an error code, so it takes the same reporting path as a
    // shader the device refuses.
    const HRESULT hr = pkDevice ? pkDevice->CreateVertexShader(static_cast<const DWORD*>(pvCode), &pkShader)
                                : D3DERR_INVALIDCALL;
    if (FAILED(hr)) {
        NiD3DShaderRegistry::ReportError(1, false, "Failed to create vertex shader\nError 0x%08x\n",
                                         static_cast<unsigned>(hr));
        // The name may be null, since Create methods pass it through unchecked; an empty string
        // keeps the %s well defined.
        NiD3DShaderRegistry::ReportError(1, false, "Failed CreateVertexShader call on %s\n",
                                         pcShaderName ? pcShaderName : "");
        return nullptr;
    }
    return pkShader;
}

// Pixel counterpart of MakeVertexShader, with the same ownership of the returned reference. Null
// has already been reported, so callers just pass the failure on.
IDirect3DPixelShader9* NiD3DShaderProgramCreator::MakePixelShader(const void* pvCode, const char* pcShaderName)
{
    IDirect3DDevice9* pkDevice = NiD3DShaderBinding::GetDevice();
    IDirect3DPixelShader9* pkShader = nullptr;
    const HRESULT hr = pkDevice ? pkDevice->CreatePixelShader(static_cast<const DWORD*>(pvCode), &pkShader)
                                : D3DERR_INVALIDCALL;
    if (FAILED(hr)) {
        NiD3DShaderRegistry::ReportError(1, false, "Failed to create pixel shader\nError 0x%08x\n",
                                         static_cast<unsigned>(hr));
        NiD3DShaderRegistry::ReportError(1, false, "Failed CreatePixelShader call on %s\n",
                                         pcShaderName ? pcShaderName : "");
        return nullptr;
    }
    return pkShader;
}

// The size is the capacity of the path buffer; callers pass sizeof of a local array, which would
// give a pointer's size if the array became a pointer. Use the path only after a true result.
bool NiD3DShaderProgramCreator::FindProgramFile(const char* pcFileName, char* pcPath, uint32_t uiSize)
{
    // Null and empty names are turned away before the lookup, so they are reported as invalid and
    // not as a file that was not found.
    if (!pcFileName || !pcFileName[0]) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid shader file name\n");
        return false;
    }
    if (!NiD3DProgramFactory::ResolveProgramFile(pcFileName, pcPath, uiSize)) {
        NiD3DShaderRegistry::ReportError(1, false, "Failed to find shader program file %s\n", pcFileName);
        return false;
    }
    return true;
}

// The two unnamed parameters are the entry point and the shader target, which the common interface
// demands but assembly and object code do not use.
ObjectRef<NiD3DVertexShader> NiD3DShaderProgramCreatorCode::CreateVertexShaderFromFile(
    const char* pcFileName, const char* pcShaderName, const char*, const char*,
    IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage, bool bSoftwareVP)
{
    char acPath[NiD3DProgramFactory::MAX_PATH_LENGTH];
    if (!FindProgramFile(pcFileName, acPath, sizeof(acPath)))
        return nullptr;
    // The resolved path, not the name the caller asked for, is stored as the program's file name.
    return MakeVertexProgram(LoadShaderFile(acPath), acPath, pcShaderName, pkDeclaration, uiUsage, bSoftwareVP);
}

ObjectRef<NiD3DVertexShader> NiD3DShaderProgramCreatorCode::CreateVertexShaderFromBuffer(
    const void* pvBuffer, uint32_t uiBufferSize, const char* pcShaderName, const char*, const char*,
    IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage, bool bSoftwareVP)
{
    // Null or empty buffers are left to LoadShaderBuffer, whose empty result ends the work in
    // MakeVertexProgram. The file name is null because the code has no path.
    return MakeVertexProgram(LoadShaderBuffer(pvBuffer, uiBufferSize), nullptr, pcShaderName, pkDeclaration,
                             uiUsage, bSoftwareVP);
}

ObjectRef<NiD3DPixelShader> NiD3DShaderProgramCreatorCode::CreatePixelShaderFromFile(const char* pcFileName,
                                                                                      const char* pcShaderName,
                                                                                      const char*, const char*)
{
    char acPath[NiD3DProgramFactory::MAX_PATH_LENGTH];
    if (!FindProgramFile(pcFileName, acPath, sizeof(acPath)))
        return nullptr;
    return MakePixelProgram(LoadShaderFile(acPath), acPath, pcShaderName);
}

ObjectRef<NiD3DPixelShader> NiD3DShaderProgramCreatorCode::CreatePixelShaderFromBuffer(const void* pvBuffer,
                                                                                        uint32_t uiBufferSize,
                                                                                        const char* pcShaderName,
                                                                                        const char*, const char*)
{
    return MakePixelProgram(LoadShaderBuffer(pvBuffer, uiBufferSize), nullptr, pcShaderName);
}

// Needs only the code kept by SetCode. A null program or one without code returns false without a
// report, while a refusal by the device is reported by MakeVertexShader.
bool NiD3DShaderProgramCreatorCode::RecreateVertexShader(NiD3DVertexShader* pkShader)
{
    const void* pvCode = pkShader ? StoredCode(*pkShader) : nullptr;
    if (!pvCode)
        return false;
    IDirect3DVertexShader9* pkD3DShader = MakeVertexShader(pvCode, pkShader->GetName());
    // The result is stored even when it is null, so a failed attempt leaves no stale pointer. The
    // setter just overwrites the raw pointer, so an earlier shader must have been released before
    // this call.
    pkShader->SetVertexShader(pkD3DShader);
    return pkD3DShader != nullptr;
}

bool NiD3DShaderProgramCreatorCode::RecreatePixelShader(NiD3DPixelShader* pkShader)
{
    const void* pvCode = pkShader ? StoredCode(*pkShader) : nullptr;
    if (!pvCode)
        return false;
    IDirect3DPixelShader9* pkD3DShader = MakePixelShader(pvCode, pkShader->GetName());
    // As for vertex programs, null is stored on failure and the previous pointer is overwritten
    // without a release.
    pkShader->SetPixelShader(pkD3DShader);
    return pkD3DShader != nullptr;
}

// The code comes in by value, so this method owns it and can move it into the program; on an early
// return it is freed with the parameter.
ObjectRef<NiD3DVertexShader> NiD3DShaderProgramCreatorCode::MakeVertexProgram(
    NiD3DProgramCode kCode, const char* pcFileName, const char* pcShaderName,
    IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage, bool bSoftwareVP)
{
    if (!kCode.m_pvCode)
        return nullptr;
    // The device shader is made before the program object, so a failure leaves nothing half
    // filled. It also has to come before the move below, which empties the code block.
    IDirect3DVertexShader9* pkD3DShader = MakeVertexShader(kCode.m_pvCode.get(), pcShaderName);
    if (!pkD3DShader)
        return nullptr;
    ObjectRef<NiD3DVertexShader> spProgram = new NiD3DVertexShader;
    spProgram->SetName(pcShaderName);
    spProgram->SetFileName(pcFileName);
    spProgram->SetCode(kCode.m_uiSize, std::move(kCode.m_pvCode));
    spProgram->SetVertexShader(pkD3DShader);
    spProgram->SetUsage(uiUsage);
    spProgram->SetDeclaration(pkDeclaration);
    spProgram->SetSoftwareVP(bSoftwareVP);
    return spProgram;
}

// Same order as MakeVertexProgram, but pixel programs carry no usage, declaration or software
// processing flag.
ObjectRef<NiD3DPixelShader> NiD3DShaderProgramCreatorCode::MakePixelProgram(NiD3DProgramCode kCode,
                                                                            const char* pcFileName,
                                                                            const char* pcShaderName)
{
    if (!kCode.m_pvCode)
        return nullptr;
    IDirect3DPixelShader9* pkD3DShader = MakePixelShader(kCode.m_pvCode.get(), pcShaderName);
    if (!pkD3DShader)
        return nullptr;
    ObjectRef<NiD3DPixelShader> spProgram = new NiD3DPixelShader;
    spProgram->SetName(pcShaderName);
    spProgram->SetFileName(pcFileName);
    spProgram->SetCode(kCode.m_uiSize, std::move(kCode.m_pvCode));
    spProgram->SetPixelShader(pkD3DShader);
    return spProgram;
}

NiD3DProgramCode NiD3DShaderProgramCreatorAsm::LoadShaderFile(const char* pcPath)
{
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    NiD3DProgramCode kCode;
    // Only the two lowest flag bits reach the assembler: flags of 6 arrive as 2.
    if (SUCCEEDED(D3DXAssembleShaderFromFileA(pcPath, nullptr, nullptr, m_uiFlags & 3, &pkCode, &pkErrors))) {
        kCode = CopyCode(pkCode->GetBufferPointer(), pkCode->GetBufferSize());
    } else if (pkErrors) {
        NiD3DShaderRegistry::ReportError(1, false, "Failed to assemble shader %s\nError: %s\n", pcPath,
                                         static_cast<const char*>(pkErrors->GetBufferPointer()));
    } else {
        NiD3DShaderRegistry::ReportError(1, false, "Failed to assemble shader %s\nError: NONE REPORTED\n", pcPath);
    }
    // Both buffers are released whatever the outcome, since an error buffer can also accompany a
    // success, holding warnings. The code was copied out above, so the result does not depend on
    // them.
    if (pkCode)
        pkCode->Release();
    if (pkErrors)
        pkErrors->Release();
    return kCode;
}

// Takes assembly text with an explicit length, so the text needs no terminating zero. The steps
// after assembling match those of LoadShaderFile.
NiD3DProgramCode NiD3DShaderProgramCreatorAsm::LoadShaderBuffer(const void* pvBuffer, uint32_t uiBufferSize)
{
    if (!pvBuffer || uiBufferSize == 0) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return {};
    }
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    NiD3DProgramCode kCode;
    if (SUCCEEDED(D3DXAssembleShader(static_cast<const char*>(pvBuffer), uiBufferSize, nullptr, nullptr,
                                     m_uiFlags & 3, &pkCode, &pkErrors))) {
        kCode = CopyCode(pkCode->GetBufferPointer(), pkCode->GetBufferSize());
    } else if (pkErrors) {
        NiD3DShaderRegistry::ReportError(1, false, "Failed to assemble shader from memory\nError: %s\n",
                                         static_cast<const char*>(pkErrors->GetBufferPointer()));
    } else {
        NiD3DShaderRegistry::ReportError(1, false, "Failed to assemble shader from memory\nError: NONE REPORTED\n");
    }
    if (pkCode)
        pkCode->Release();
    if (pkErrors)
        pkErrors->Release();
    return kCode;
}

// The whole file with four zero bytes of slack; a short read fails silently.
NiD3DProgramCode NiD3DShaderProgramCreatorObj::LoadShaderFile(const char* pcPath)
{
    std::FILE* pkFile = PathOpen(pcPath, "rb");
    if (!pkFile) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid shader file %s\n", pcPath);
        return {};
    }
    NiD3DProgramCode kCode;
    // Stays at -1 when seeking to the end fails, and ftell returns -1 on failure too, so the one
    // test below covers both and skips the read.
    long lSize = -1;
    if (std::fseek(pkFile, 0, SEEK_END) == 0)
        lSize = std::ftell(pkFile);
    if (lSize >= 0 && std::fseek(pkFile, 0, SEEK_SET) == 0) {
        // make_unique zeroes the block, which is what makes the slack zero. The stored size leaves
        // the slack out: a file of 100 bytes gets a block of 104 and a size of 100.
        auto pvCode = std::make_unique<uint8_t[]>(size_t(lSize) + 4);
        if (std::fread(pvCode.get(), 1, size_t(lSize), pkFile) == size_t(lSize)) {
            // The result is filled only after a complete read, so any earlier failure returns a
            // null block, which the makers take as a failed load.
            kCode.m_pvCode = std::move(pvCode);
            kCode.m_uiSize = static_cast<uint32_t>(lSize);
        }
    }
    std::fclose(pkFile);
    return kCode;
}

// The bytes are copied so that the program does not depend on the caller's memory; unlike the file
// loader, this adds no slack.
NiD3DProgramCode NiD3DShaderProgramCreatorObj::LoadShaderBuffer(const void* pvBuffer, uint32_t uiBufferSize)
{
    if (!pvBuffer || uiBufferSize == 0) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return {};
    }
    return CopyCode(pvBuffer, uiBufferSize);
}
