/*
 * Keeps one record per shader constant, created with its key and then filled in through setters.
 * The kind and the value type are packed into a single flags word, so their accessors mask and
 * shift, while the other inline accessors read or write one field each. The inline setters do not
 * check one another: changing the type, for instance, leaves the data size and register count as
 * they were.
 */
#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"

// One shader constant of a constant map: how its value is found (the kind),
// what it holds (the value type) and where it goes (first register and
// register count, or the variable name in a high-level program's table).
class NiD3DShaderConstantMapEntry : public NiCountedObject {
public:
    // No kind is 0, so flags that are still 0 match none of these. A kind has to fit in four bits,
    // because the shift by 28 pushes anything higher out of the word.
    enum Kind : uint32_t {
        KIND_CONSTANT = 1,
        KIND_PREDEFINED = 2,
        KIND_ATTRIBUTE = 3,
        KIND_GLOBAL = 4,
        KIND_OPERATOR = 5,
    };
    enum Type : uint32_t {
        TYPE_NONE = 0,
        TYPE_BOOL = 1,
        TYPE_STRING = 2,
        TYPE_UINT = 3,
        TYPE_FLOAT = 4,
        TYPE_POINT2 = 5,
        TYPE_POINT3 = 6,
        TYPE_POINT4 = 7,
        TYPE_MATRIX3 = 8,
        TYPE_MATRIX4 = 9,
        TYPE_COLOR = 10,
        TYPE_TEXTURE = 11,
    };
    // The kind sits in bits 28 to 31 and the type in bits 0 to 7; the setters leave the bits
    // between them alone.
    static constexpr uint32_t KIND_SHIFT = 28;
    static constexpr uint32_t TYPE_MASK = 0xFF;
    static constexpr uint32_t NO_REGISTER = 0xFFFFFFFFu;

    // For example, KIND_ATTRIBUTE with TYPE_POINT4 gives 0x30000007.
    static constexpr uint32_t MakeFlags(Kind eKind, Type eType) { return (uint32_t(eKind) << KIND_SHIFT) | eType; }

    explicit NiD3DShaderConstantMapEntry(const char* pcKey);
    ~NiD3DShaderConstantMapEntry() override;

    const char* GetKey() const { return m_pcKey; }
    uint32_t GetPredefined() const { return m_uiPredefined; }
    void SetPredefined(uint32_t uiPredefined) { m_uiPredefined = uiPredefined; }
    uint32_t GetFlags() const { return m_uiFlags; }
    void SetFlags(uint32_t uiFlags) { m_uiFlags = uiFlags; }
    uint32_t GetKind() const { return m_uiFlags >> KIND_SHIFT; }
    // The old kind is cleared first; merely or-ing KIND_PREDEFINED (2) onto KIND_CONSTANT (1)
    // would read back as 3, KIND_ATTRIBUTE.
    void SetKind(Kind eKind) { m_uiFlags = (m_uiFlags & ~(0xFu << KIND_SHIFT)) | (uint32_t(eKind) << KIND_SHIFT); }
    uint32_t GetType() const { return m_uiFlags & TYPE_MASK; }
    void SetType(Type eType) { m_uiFlags = (m_uiFlags & ~TYPE_MASK) | eType; }
    uint32_t GetExtra() const { return m_uiExtra; }
    void SetExtra(uint32_t uiExtra) { m_uiExtra = uiExtra; }
    uint32_t GetRegister() const { return m_uiRegister; }
    void SetRegister(uint32_t uiRegister) { m_uiRegister = uiRegister; }
    uint32_t GetRegisterCount() const { return m_uiRegisterCount; }
    void SetRegisterCount(uint32_t uiCount) { m_uiRegisterCount = uiCount; }
    const char* GetVariableName() const { return m_pcVariableName; }
    void SetVariableName(const char* pcName);

    uint32_t GetDataSize() const { return m_uiDataSize; }
    uint32_t GetDataStride() const { return m_uiDataStride; }
    const void* GetData() const { return m_pvData; }
    bool OwnsData() const { return m_bOwnsData; }
    // Attaches data: a private copy when bCopy is set, else the caller's
    // block, which must outlive the entry.
    void SetData(uint32_t uiSize, uint32_t uiStride, const void* pvData, bool bCopy);

private:
    void FreeData();

    char* m_pcKey = nullptr;
    uint32_t m_uiPredefined = 0;
    uint32_t m_uiFlags = 0;
    uint32_t m_uiExtra = 0;
    uint32_t m_uiRegister = NO_REGISTER;
    uint32_t m_uiRegisterCount = 0;
    char* m_pcVariableName = nullptr;
    uint32_t m_uiDataSize = 0;
    uint32_t m_uiDataStride = 0;
    const void* m_pvData = nullptr;
    // Tells a private copy, which is the entry's to free, from a block borrowed from the caller.
    bool m_bOwnsData = false;
};
