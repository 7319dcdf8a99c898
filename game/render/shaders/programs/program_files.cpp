/*
 * Loads shader assembly files by program name and returns the shared program objects. Each loader
 * asks the factory for the name first; on a miss, two of them run the D3DX assembler and pass the
 * resulting bytes to the program lookup, while the text loader passes the file's characters
 * unassembled. The lookup then has the factory create the program, so a later call with that name
 * ends at the first check.
 */
#include "game/render/shaders/programs/program_files.h"

#include <string>
#include <vector>

#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "game/render/shaders/programs/program_lookup.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/file/file_system.h"

namespace {

// "<program directory>\<name>.<extension>".
std::string ProgramPath(const char* pcName, const char* pcExtension)
{
    // With a directory "Shaders", the name "water" and "vsh" give "Shaders\water.vsh"; with a null
    // directory the path is just "water.vsh", relative to the working directory.
    const char* pcFolder = NiD3DProgramFactory::GetProgramDirectory();
    return (pcFolder ? std::string(pcFolder) + "\\" : std::string()) + pcName + "." + pcExtension;
}

// The assembled code of the program file; empty on failure.
std::vector<uint8_t> AssembleProgramFile(const char* pcName, const char* pcExtension)
{
    const std::string kPath = ProgramPath(pcName, pcExtension);
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    std::vector<uint8_t> kCode;
    if (SUCCEEDED(D3DXAssembleShaderFromFileA(kPath.c_str(), nullptr, nullptr, 0, &pkCode, &pkErrors)) && pkCode) {
        const auto* pucCode = static_cast<const uint8_t*>(pkCode->GetBufferPointer());
        kCode.assign(pucCode, pucCode + pkCode->GetBufferSize());
    }
    // The bytes are already copied into kCode, so the buffer can go. Both buffers are released
    // whatever the result, because a failed assembly can still hand back an error buffer.
    if (pkCode)
        pkCode->Release();
    if (pkErrors)
        pkErrors->Release();
    return kCode;
}

}  // namespace

ObjectRef<NiD3DVertexShader> LoadVertexProgram(const char* pcName, IDirect3DVertexDeclaration9* pkDeclaration)
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    if (!pcName || !pkFactory)
        return nullptr;
    // The lookup repeats this check, but doing it here spares a known program the file access and
    // assembly. On a hit pkDeclaration is not used.
    if (NiD3DVertexShader* pkExisting = pkFactory->FindVertexProgram(pcName))
        return pkExisting;
    const std::vector<uint8_t> kCode = AssembleProgramFile(pcName, "vsh");
    return kCode.empty() ? nullptr : GetVertexProgram(pcName, uint32_t(kCode.size()), kCode.data(), pkDeclaration);
}

ObjectRef<NiD3DPixelShader> LoadPixelProgram(const char* pcName)
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    if (!pcName || !pkFactory)
        return nullptr;
    if (NiD3DPixelShader* pkExisting = pkFactory->FindPixelProgram(pcName))
        return pkExisting;
    const std::vector<uint8_t> kCode = AssembleProgramFile(pcName, "psh");
    // Empty code is how AssembleProgramFile reports failure, so nothing is registered under the
    // name and a later call tries the file again.
    return kCode.empty() ? nullptr : GetPixelProgram(pcName, uint32_t(kCode.size()), kCode.data());
}

ObjectRef<NiD3DVertexShader> LoadVertexProgramText(const char* pcName, IDirect3DVertexDeclaration9* pkDeclaration)
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    if (!pcName || !pkFactory)
        return nullptr;
    if (NiD3DVertexShader* pkExisting = pkFactory->FindVertexProgram(pcName))
        return pkExisting;
    std::FILE* pkFile = PathOpen(ProgramPath(pcName, "vsh").c_str(), "rb");
    if (!pkFile)
        return nullptr;
    std::string kText;
    char acChunk[4096];
    // A 10000-byte file arrives as 4096, 4096 and 1808 bytes. The count is passed to append
    // because acChunk has no terminating zero.
    for (size_t uiRead; (uiRead = std::fread(acChunk, 1, sizeof(acChunk), pkFile)) > 0;)
        kText.append(acChunk, uiRead);
    std::fclose(pkFile);
    return GetVertexProgramFromText(pcName, kText.c_str(), pkDeclaration);
}
