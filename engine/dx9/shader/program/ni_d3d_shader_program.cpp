/*
 * Implements the common part of shader programs and the pixel and vertex classes on top of it.
 * Constants go from a map entry through WriteConstant or WriteConstantArray into the shader
 * constant cache, which is reached through the render state captured at construction. Destroying
 * renderer data gives up the Direct3D shader but keeps the program object, and recreating it goes
 * through the program factory. The destructors take the program out of the factory's map.
 */
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

#include <algorithm>

#include "engine/core/object/ni_text.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map_entry.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/program/ni_d3d_program_factory.h"

namespace {

using Entry = NiD3DShaderConstantMapEntry;

// Registers hold four floats, so a matrix needs one per row it stores and every other type fits in
// one.
uint32_t RegistersPerElement(const Entry& kEntry)
{
    switch (kEntry.GetType()) {
    case Entry::TYPE_MATRIX3:
        return 3;
    case Entry::TYPE_MATRIX4:
        return 4;
    default:
        return 1;
    }
}

bool IsMatrix(const Entry& kEntry)
{
    return kEntry.GetType() == Entry::TYPE_MATRIX3 || kEntry.GetType() == Entry::TYPE_MATRIX4;
}

}  // namespace

// Renderer, render state and device are read from the binding once, here. A program made while the
// binding has no render state keeps null, and its constant writes return false.
NiD3DShaderProgram::NiD3DShaderProgram()
    : m_pkD3DRenderer(NiD3DShaderBinding::GetRenderer()), m_pkRenderState(NiD3DShaderBinding::GetRenderState())
{
    m_kD3DDevice = NiD3DShaderBinding::GetDevice();
}

NiD3DShaderProgram::~NiD3DShaderProgram()
{
    delete[] m_pcName;
    delete[] m_pcFileName;
}

// An empty name is stored as null, which keeps the program out of the factory's name map.
void NiD3DShaderProgram::SetName(const char* pcName) { NiReplaceText(m_pcName, pcName && pcName[0] ? pcName : nullptr); }

void NiD3DShaderProgram::SetFileName(const char* pcFileName)
{
    NiReplaceText(m_pcFileName, pcFileName && pcFileName[0] ? pcFileName : nullptr);
}

void NiD3DShaderProgram::SetCode(uint32_t uiSize, std::unique_ptr<uint8_t[]> pvCode)
{
    // The size must be worked out before the move, which leaves pvCode null. Without code it is 0,
    // whatever the caller passed.
    m_uiCodeSize = pvCode ? uiSize : 0;
    m_pvCode = std::move(pvCode);
}

// The base refuses all constants; each stage class overrides only its own pair, so setting a
// vertex constant on a pixel program returns false.
bool NiD3DShaderProgram::SetVertexConstant(NiD3DShaderConstantMapEntry*, const void*, uint32_t) { return false; }

bool NiD3DShaderProgram::SetVertexConstantArray(NiD3DShaderConstantMapEntry*, const void*, uint32_t, uint32_t,
                                                const uint16_t*)
{
    return false;
}

bool NiD3DShaderProgram::SetPixelConstant(NiD3DShaderConstantMapEntry*, const void*, uint32_t) { return false; }

bool NiD3DShaderProgram::SetPixelConstantArray(NiD3DShaderConstantMapEntry*, const void*, uint32_t, uint32_t,
                                               const uint16_t*)
{
    return false;
}

// A count other than one element's registers writes at most one element: the
// value a map hands over is one element, so more registers would read past it.
bool NiD3DShaderProgram::WriteConstant(RegisterSet eSet, NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                       uint32_t uiRegisterCount) const
{
    if (!pkEntry || !m_pkRenderState)
        return false;
    if (!pvData)
        pvData = pkEntry->GetData();
    if (!pvData)
        return false;
    // Zero means the caller leaves the count to the entry; an entry that has none either counts as
    // one register.
    if (uiRegisterCount == 0)
        uiRegisterCount = pkEntry->GetRegisterCount() ? pkEntry->GetRegisterCount() : 1;
    // For a 3-row matrix entry with 12 registers this gives min(12, 3) = 3, one matrix. A POINT4
    // asked for with 4 registers gives min(4, 1) = 1.
    const uint32_t uiCount = std::min(uiRegisterCount, RegistersPerElement(*pkEntry));
    const uint32_t uiFirst = pkEntry->GetRegister();
    NiDX9ShaderConstantCache* pkCache = m_pkRenderState->GetShaderConstantCache();
    if (!pkCache)
        return false;
    using Cache = NiDX9ShaderConstantCache;
    // Booleans, integers and floats have separate registers in each stage, so stage and type
    // together choose the cache's register kind.
    const bool bVertex = eSet == RegisterSet::VERTEX;
    switch (pkEntry->GetType()) {
    case Entry::TYPE_BOOL:
        return pkCache->Write(bVertex ? Cache::VERTEX_BOOL : Cache::PIXEL_BOOL, uiFirst, pvData, uiCount);
    case Entry::TYPE_UINT:
        return pkCache->Write(bVertex ? Cache::VERTEX_INT : Cache::PIXEL_INT, uiFirst, pvData, uiCount);
    default:
        // Matrices, points, colours and plain floats all land in the float registers.
        return pkCache->Write(bVertex ? Cache::VERTEX_FLOAT : Cache::PIXEL_FLOAT, uiFirst, pvData, uiCount);
    }
}

bool NiD3DShaderProgram::WriteConstantArray(RegisterSet eSet, NiD3DShaderConstantMapEntry* pkEntry,
                                            const void* pvData, uint32_t uiElements, uint32_t uiElementSize,
                                            const uint16_t* puiIndices) const
{
    // Array data has no fallback to the entry's own value, unlike WriteConstant.
    if (!pkEntry || !IsMatrix(*pkEntry) || !pvData || !m_pkRenderState)
        return false;
    NiDX9ShaderConstantCache* pkCache = m_pkRenderState->GetShaderConstantCache();
    if (!pkCache)
        return false;
    const auto* pfBase = static_cast<const float*>(pvData);
    for (uint32_t i = 0; i < uiElements; ++i) {
        // Only the source is remapped by the indices; the target registers stay consecutive.
        const uint32_t uiSource = puiIndices ? puiIndices[i] : i;
        // uiElementSize is in registers, four floats each. With size 3, first register 10, i = 2
        // and index 7, the source starts at float 3 * 7 * 4 = 84 and the target is register 10 + 2
        // * 3 = 16.
        const float* pfElement = pfBase + size_t(uiElementSize) * uiSource * 4;
        const uint32_t uiRegister = pkEntry->GetRegister() + i * uiElementSize;
        const auto eKind =
            eSet == RegisterSet::VERTEX ? NiDX9ShaderConstantCache::VERTEX_FLOAT : NiDX9ShaderConstantCache::PIXEL_FLOAT;
        // Stops at the first failure; elements written before it stay in the cache. With no
        // elements the loop does not run and the call succeeds.
        if (!pkCache->Write(eKind, uiRegister, pfElement, uiElementSize))
            return false;
    }
    return true;
}

NiD3DPixelShader::~NiD3DPixelShader()
{
    // Must happen here, while the name still exists: removal looks the program up by name, and the
    // base destructor frees that text. The factory may already be gone at shut-down, hence the
    // test.
    if (NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance())
        pkFactory->RemovePixelProgram(this);
    if (m_pkPixelShader)
        m_pkPixelShader->Release();
}

bool NiD3DPixelShader::SetPixelConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                        uint32_t uiRegisterCount)
{
    return WriteConstant(RegisterSet::PIXEL, pkEntry, pvData, uiRegisterCount);
}

bool NiD3DPixelShader::SetPixelConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                             uint32_t uiElements, uint32_t uiElementSize,
                                             const uint16_t* puiIndices)
{
    return WriteConstantArray(RegisterSet::PIXEL, pkEntry, pvData, uiElements, uiElementSize, puiIndices);
}

void NiD3DPixelShader::DestroyRendererData()
{
    if (!m_pkPixelShader)
        return;
    // With a renderer, the release is left to its purge call.
    if (GetD3DRenderer()) {
        GetD3DRenderer()->PurgePixelShader(m_pkPixelShader);
    } else {
        m_pkPixelShader->Release();
        // Cleared so that a second call returns early and a later recreation sees that the shader
        // is gone.
        m_pkPixelShader = nullptr;
    }
}

bool NiD3DPixelShader::RecreateRendererData()
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    // The factory returns true at once if the shader still exists; otherwise the creator for the
    // file's extension rebuilds it into this same object, so pointers to the program stay valid.
    return pkFactory && pkFactory->RecreatePixelProgram(this);
}

NiD3DVertexShader::~NiD3DVertexShader()
{
    // Same order as for pixel programs: out of the map first, while the base still holds the name.
    if (NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance())
        pkFactory->RemoveVertexProgram(this);
    if (m_pkVertexShader)
        m_pkVertexShader->Release();
}

bool NiD3DVertexShader::SetVertexConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                          uint32_t uiRegisterCount)
{
    return WriteConstant(RegisterSet::VERTEX, pkEntry, pvData, uiRegisterCount);
}

bool NiD3DVertexShader::SetVertexConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                               uint32_t uiElements, uint32_t uiElementSize,
                                               const uint16_t* puiIndices)
{
    return WriteConstantArray(RegisterSet::VERTEX, pkEntry, pvData, uiElements, uiElementSize, puiIndices);
}

void NiD3DVertexShader::DestroyRendererData()
{
    if (!m_pkVertexShader)
        return;
    if (GetD3DRenderer()) {
        GetD3DRenderer()->PurgeVertexShader(m_pkVertexShader);
    } else {
        // Without a renderer the program drops its reference itself and forgets the pointer.
        m_pkVertexShader->Release();
        m_pkVertexShader = nullptr;
    }
}

bool NiD3DVertexShader::RecreateRendererData()
{
    NiD3DProgramFactory* pkFactory = NiD3DProgramFactory::GetInstance();
    // False without a factory, and also when the program has lost its shader and has no file name
    // or no creator for it.
    return pkFactory && pkFactory->RecreateVertexProgram(this);
}
