#include "game/render/shaders/programs/program_files.h"

#include <string>
#include <vector>

#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "game/render/shaders/programs/program_lookup.h"
#include "platform/d3dx9/d3dx9.h"

namespace {

// The assembled code of "<program directory>\<name>.<extension>"; empty on
// failure.
std::vector<uint8_t> AssembleProgramFile(const char* pcName, const char* pcExtension)
{
    const char* pcFolder = NiD3DProgramFactory::GetProgramDirectory();
    const std::string kPath = (pcFolder ? std::string(pcFolder) + "\\" : std::string()) + pcName + "." + pcExtension;
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    std::vector<uint8_t> kCode;
    if (SUCCEEDED(D3DXAssembleShaderFromFileA(kPath.c_str(), nullptr, nullptr, 0, &pkCode, &pkErrors)) && pkCode) {
        const auto* pucCode = static_cast<const uint8_t*>(pkCode->GetBufferPointer());
        kCode.assign(pucCode, pucCode + pkCode->GetBufferSize());
    }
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
    return kCode.empty() ? nullptr : GetPixelProgram(pcName, uint32_t(kCode.size()), kCode.data());
}
