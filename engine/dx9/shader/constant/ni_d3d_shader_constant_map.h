#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/ni_counted_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map_entry.h"
#include "engine/dx9/shader/ni_d3d_shader_args.h"
#include "platform/d3d9/d3d9.h"

class NiD3DShaderProgram;
class NiDX9Renderer;
class NiDX9RenderState;

// The constants a vertex or pixel program needs for a draw and the rule that
// fills each: a fixed value, a value the renderer computes, a value from the
// geometry's extra data, or a value computed from two other entries.
class NiD3DShaderConstantMap : public NiCountedObject {
public:
    enum Result : uint32_t {
        SUCCESS = 0,
        FAILURE = 1,
        NOT_FOUND = 0x80000010u,
        KEY_EXISTS = 0x80000020u,
        CANNOT_STORE = 0x80000030u,
        INVALID = 0x80000040u,
    };
    // Operator entries: the extra word's fields.
    enum : uint32_t {
        OPERATOR_FIRST_MASK = 0x00000FFFu,
        OPERATOR_SECOND_SHIFT = 12,
        OPERATOR_INVERT = 0x01000000u,
        OPERATOR_TRANSPOSE = 0x02000000u,
        OPERATOR_SHIFT = 28,
        OPERATOR_MULTIPLY = 1,
        OPERATOR_DIVIDE = 2,
        OPERATOR_ADD = 3,
        OPERATOR_SUBTRACT = 4,
    };
    // Names of predefined constants are at most this long.
    static constexpr uint32_t MAX_PREDEFINED_NAME = 259;

    // Bound to the renderer the shader modules work for.
    NiD3DShaderConstantMap();
    ~NiD3DShaderConstantMap() override;

    virtual uint32_t AddEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                              uint32_t uiRegisterCount, const char* pcVariableName, uint32_t uiDataSize,
                              uint32_t uiDataStride, const void* pvData, bool bCopyData);
    virtual uint32_t AddPredefinedEntry(const char* pcKey, uint32_t uiExtra, uint32_t uiRegister,
                                        const char* pcVariableName);
    virtual uint32_t AddAttributeEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                                       uint32_t uiRegisterCount, const char* pcVariableName, uint32_t uiDataSize,
                                       uint32_t uiDataStride, const void* pvData, bool bCopyData);
    virtual uint32_t AddConstantEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                                      uint32_t uiRegisterCount, const char* pcVariableName, uint32_t uiDataSize,
                                      uint32_t uiDataStride, const void* pvData, bool bCopyData);
    virtual uint32_t AddGlobalEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                                    uint32_t uiRegisterCount, const char* pcVariableName, uint32_t uiDataSize,
                                    uint32_t uiDataStride, const void* pvData, bool bCopyData);
    virtual uint32_t AddOperatorEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                                      uint32_t uiRegisterCount, const char* pcVariableName);
    virtual uint32_t RemoveEntry(const char* pcKey);
    virtual NiD3DShaderConstantMapEntry* GetEntry(const char* pcKey) const;
    virtual NiD3DShaderConstantMapEntry* GetEntryAt(uint32_t uiIndex) const;
    // Writes every entry that has a register or a variable name into the
    // program's constants; INVALID at the first entry of unknown kind.
    virtual uint32_t SetShaderConstants(NiD3DShaderProgram* pkProgram, const NiD3DShaderArgs& kArgs,
                                        uint32_t uiPass);
    // -1 (0xFFFFFFFF) when absent.
    virtual uint32_t GetEntryIndex(const char* pcKey) const;
    virtual uint32_t InsertEntry(NiD3DShaderConstantMapEntry* pkEntry);

    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_kEntries.size()); }
    uint32_t GetLastResult() const { return m_uiLastResult; }

protected:
    // Looks the entry's key up among the map's predefined names; stores the
    // number, type, register count and data the name implies.
    virtual uint32_t ValidatePredefinedEntry(NiD3DShaderConstantMapEntry* pkEntry) = 0;
    virtual uint32_t SetPredefinedConstant(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs) = 0;
    // Sends a value to the program's register file of this map (vertex or pixel).
    virtual bool SendConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvValue, uint32_t uiRegisters) = 0;
    // A predefined entry's value for an operator operand, and that value's
    // type; false when it has none.
    virtual bool ComputePredefinedOperand(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs,
                                          float* pfValue, uint32_t& uiType) = 0;

    virtual uint32_t SetConstantConstant(NiD3DShaderConstantMapEntry* pkEntry);
    virtual uint32_t SetAttributeConstant(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs);
    virtual uint32_t SetGlobalConstant(NiD3DShaderConstantMapEntry* pkEntry);
    virtual uint32_t SetOperatorConstant(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs);

    // The time value t of the geometry's "Wld_UpdateTime" extra data.
    static bool GetUpdateTime(const NiD3DShaderArgs& kArgs, float& fTime);
    // Fills the value of the time constants: (t), (sin t), (cos t), (tan t)
    // in all four values, or (t, sin t, cos t, tan t) for uiWhich 4.
    static void TimeValue(float fTime, uint32_t uiWhich, float* pfValue);
    // Material colour (0 diffuse, 1 ambient, 2 specular, 3 emissive) with the
    // material's alpha, or shininess (4) in all four values.
    static bool MaterialValue(const NiD3DShaderArgs& kArgs, uint32_t uiWhich, float* pfValue);

    NiD3DShaderProgram* m_pkProgram = nullptr;
    NiD3DRef<IDirect3DDevice9> m_spD3DDevice;
    NiDX9Renderer* m_pkD3DRenderer = nullptr;
    NiDX9RenderState* m_pkRenderState = nullptr;

private:
    uint32_t AddDataEntry(NiD3DShaderConstantMapEntry::Kind eKind, bool bDataOptional, const char* pcKey,
                          uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister, uint32_t uiRegisterCount,
                          const char* pcVariableName, uint32_t uiDataSize, uint32_t uiDataStride,
                          const void* pvData, bool bCopyData);
    bool ComputeOperand(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs, float* pfValue,
                        uint32_t& uiType);

    std::vector<ObjectRef<NiD3DShaderConstantMapEntry>> m_kEntries;
    uint32_t m_uiLastResult = SUCCESS;
};
