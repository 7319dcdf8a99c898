/*
 * Sets the constants of high-level shaders by name through the D3DX constant table of their
 * compiled code. The pixel and vertex classes pass their device and arguments to two shared
 * setters, which find the constant by the map entry's name and pick the table call by the entry's
 * type. A constant the table does not have counts as success, while missing data or an unsupported
 * type is a failure.
 */
#include "engine/dx9/shader/program/ni_d3d_hlsl_shader.h"

#include "engine/core/object/ni_text.h"
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map_entry.h"

namespace {

using Entry = NiD3DShaderConstantMapEntry;

// The entry's variable name wins and its key is the fallback. Null comes back for a missing table,
// a missing name or a constant the table does not know, and callers treat all three alike.
D3DXHANDLE FindConstant(ID3DXConstantTable* pkTable, const Entry& kEntry)
{
    const char* pcName = kEntry.GetVariableName() ? kEntry.GetVariableName() : kEntry.GetKey();
    return pkTable && pcName ? pkTable->GetConstantByName(nullptr, pcName) : nullptr;
}

const D3DXMATRIX* MatrixAt(const void* pvData, uint32_t uiElementSize, uint32_t uiIndex)
{
    // The element size is counted in registers of four floats: size 4 and index 5 give 4 * 5 * 4 =
    // 80 floats, the start of the sixth matrix.
    return reinterpret_cast<const D3DXMATRIX*>(static_cast<const float*>(pvData) + size_t(uiElementSize) * uiIndex * 4);
}

}  // namespace

NiD3DHLSLProgramData::~NiD3DHLSLProgramData()
{
    delete[] m_pcEntryPoint;
    delete[] m_pcShaderTarget;
}

void NiD3DHLSLProgramData::SetEntryPoint(const char* pcEntryPoint) { NiReplaceText(m_pcEntryPoint, pcEntryPoint); }

void NiD3DHLSLProgramData::SetShaderTarget(const char* pcShaderTarget)
{
    NiReplaceText(m_pcShaderTarget, pcShaderTarget);
}

bool NiD3DHLSLProgramData::SetTableConstant(IDirect3DDevice9* pkDevice, NiD3DShaderConstantMapEntry* pkEntry,
                                            const void* pvData) const
{
    if (!pkEntry)
        return false;
    ID3DXConstantTable* pkTable = m_kConstantTable.Get();
    const D3DXHANDLE hConstant = FindConstant(pkTable, *pkEntry);
    // A compiler leaves constants the code does not use out of the table, so a miss must not fail
    // the whole pass.
    if (!hConstant)
        return true;
    // The caller's data takes precedence; the value stored in the entry is used only when none is
    // passed.
    if (!pvData)
        pvData = pkEntry->GetData();
    if (!pvData)
        return false;
    const auto* pfValues = static_cast<const float*>(pvData);
    switch (pkEntry->GetType()) {
    case Entry::TYPE_MATRIX3:
    case Entry::TYPE_MATRIX4:
        return SUCCEEDED(pkTable->SetMatrix(pkDevice, hConstant, reinterpret_cast<const D3DXMATRIX*>(pfValues)));
    case Entry::TYPE_POINT2:
    case Entry::TYPE_POINT3:
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR:
        return SUCCEEDED(pkTable->SetVector(pkDevice, hConstant, reinterpret_cast<const D3DXVECTOR4*>(pfValues)));
    case Entry::TYPE_FLOAT:
        return SUCCEEDED(pkTable->SetFloat(pkDevice, hConstant, pfValues[0]));
    case Entry::TYPE_UINT:
        // Integers and booleans are read from the raw pointer in their own type; going through
        // pfValues would convert float bit patterns.
        return SUCCEEDED(pkTable->SetInt(pkDevice, hConstant, *static_cast<const INT*>(pvData)));
    case Entry::TYPE_BOOL:
        return SUCCEEDED(pkTable->SetBool(pkDevice, hConstant, *static_cast<const BOOL*>(pvData)));
    default:
        return false;
    }
}

bool NiD3DHLSLProgramData::SetTableConstantArray(IDirect3DDevice9* pkDevice, NiD3DShaderConstantMapEntry* pkEntry,
                                                 const void* pvData, uint32_t uiElements, uint32_t uiElementSize,
                                                 const uint16_t* puiIndices) const
{
    if (!pkEntry || !pvData)
        return false;
    // Only matrices can be set as arrays; other types are refused before the table is asked.
    if (pkEntry->GetType() != Entry::TYPE_MATRIX3 && pkEntry->GetType() != Entry::TYPE_MATRIX4)
        return false;
    ID3DXConstantTable* pkTable = m_kConstantTable.Get();
    const D3DXHANDLE hConstant = FindConstant(pkTable, *pkEntry);
    if (!hConstant)
        return true;
    // Without indices the source matrices lie in order and go over in one call.
    if (!puiIndices)
        return SUCCEEDED(pkTable->SetMatrixArray(pkDevice, hConstant, static_cast<const D3DXMATRIX*>(pvData),
                                                 uiElements));
    for (uint32_t i = 0; i < uiElements; ++i) {
        // Element i of the shader array receives source matrix puiIndices[i]: indices {4, 0} put
        // matrix 4 in element 0 and matrix 0 in element 1. A failure stops the loop, and elements
        // already written stay written.
        const D3DXHANDLE hElement = pkTable->GetConstantElement(hConstant, i);
        if (!hElement || FAILED(pkTable->SetMatrix(pkDevice, hElement, MatrixAt(pvData, uiElementSize, puiIndices[i]))))
            return false;
    }
    return true;
}

bool NiD3DHLSLPixelShader::SetPixelConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData, uint32_t)
{
    // The register count is ignored, since the table knows where the constant lives and how large
    // it is.
    return SetTableConstant(GetD3DDevice(), pkEntry, pvData);
}

bool NiD3DHLSLPixelShader::SetPixelConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                                 uint32_t uiElements, uint32_t uiElementSize,
                                                 const uint16_t* puiIndices)
{
    return SetTableConstantArray(GetD3DDevice(), pkEntry, pvData, uiElements, uiElementSize, puiIndices);
}

void NiD3DHLSLPixelShader::DestroyRendererData()
{
    NiD3DPixelShader::DestroyRendererData();
    // From here until a new table is set, constant calls find no handle and return true without
    // writing.
    ReleaseConstantTable();
}

bool NiD3DHLSLVertexShader::SetVertexConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData, uint32_t)
{
    return SetTableConstant(GetD3DDevice(), pkEntry, pvData);
}

bool NiD3DHLSLVertexShader::SetVertexConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                                   uint32_t uiElements, uint32_t uiElementSize,
                                                   const uint16_t* puiIndices)
{
    return SetTableConstantArray(GetD3DDevice(), pkEntry, pvData, uiElements, uiElementSize, puiIndices);
}

void NiD3DHLSLVertexShader::DestroyRendererData()
{
    NiD3DVertexShader::DestroyRendererData();
    ReleaseConstantTable();
}
