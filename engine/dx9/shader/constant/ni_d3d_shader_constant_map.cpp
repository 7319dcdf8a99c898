/*
 * Keeps an ordered list of shader constants and, for each draw, works out their values and sends
 * them to a program. The adding methods check the key, build an entry and end in InsertEntry,
 * which appends it. SetShaderConstants then walks the list in order and picks a setter by entry
 * kind; the setter gathers up to 16 floats and passes them to SendConstant, which a derived class
 * supplies along with the predefined constants. Operator entries refer to their operands by
 * position in the list, so entry order is part of the data. Adding and removing record their
 * outcome in the last result, while the per-draw methods only return theirs.
 */
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "engine/core/extra/ni_boolean_extra_data.h"
#include "engine/core/extra/ni_color_extra_data.h"
#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/extra/ni_vector_extra_data.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_values.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "platform/d3dx9/d3dx9_math.h"

namespace {

using Entry = NiD3DShaderConstantMapEntry;

// The value of the geometry's extra data named like the entry, read by the
// entry's type; false when it cannot be read.
bool ReadExtraData(const NiExtraData* pkExtra, uint32_t uiType, float* pfValue)
{
    // Only element 0 is written for a boolean; the callers pass zeroed arrays, so the other
    // elements stay 0.
    if (uiType == Entry::TYPE_BOOL) {
        const auto* pkBool = NiDynamicCast<NiBooleanExtraData>(pkExtra);
        if (!pkBool)
            return false;
        NiD3DConstantValues::SetBits(pfValue, 0, pkBool->GetValue() ? 1u : 0u);
        return true;
    }
    if (uiType == Entry::TYPE_UINT || uiType == Entry::TYPE_FLOAT) {
        float fScalar;
        // Float and integer extra data both serve either scalar type. The value is repeated in all
        // four elements, and the unsigned form drops the fraction: 2.7 becomes the bits of 2.
        if (const auto* pkFloat = NiDynamicCast<NiFloatExtraData>(pkExtra))
            fScalar = pkFloat->GetValue();
        else if (const auto* pkInteger = NiDynamicCast<NiIntegerExtraData>(pkExtra))
            fScalar = float(pkInteger->GetValue());
        else
            return false;
        for (int i = 0; i < 4; ++i) {
            if (uiType == Entry::TYPE_UINT)
                NiD3DConstantValues::SetBits(pfValue, i, static_cast<uint32_t>(fScalar));
            else
                pfValue[i] = fScalar;
        }
        return true;
    }
    if (uiType == Entry::TYPE_COLOR) {
        const auto* pkColor = NiDynamicCast<NiColorExtraData>(pkExtra);
        if (!pkColor)
            return false;
        const NiRGBA& kColor = pkColor->GetValue();
        pfValue[0] = kColor.r;
        pfValue[1] = kColor.g;
        pfValue[2] = kColor.b;
        pfValue[3] = kColor.a;
        return true;
    }
    // The remaining types are read from a run of floats, either an array of any length or a vector
    // of exactly four.
    const float* pfArray = nullptr;
    uint32_t uiCount = 0;
    if (const auto* pkFloats = NiDynamicCast<NiFloatsExtraData>(pkExtra)) {
        pfArray = pkFloats->GetArray();
        uiCount = pkFloats->GetSize();
    } else if (const auto* pkVector = NiDynamicCast<NiVectorExtraData>(pkExtra)) {
        pfArray = pkVector->GetValue();
        uiCount = 4;
    }
    // The size is passed in bytes so that ReadByType can refuse data too short for the type: an
    // array of 3 floats is 12 bytes and cannot fill a four-float value.
    return pfArray && NiD3DConstantValues::ReadByType(pfArray, uiCount * 4, 4, uiType, false, pfValue);
}

uint32_t RegistersToSend(uint32_t uiType)
{
    // Matrices state their row count as the number of registers; other types pass 0, as the
    // constant, global and operator setters do.
    return uiType == Entry::TYPE_MATRIX4 ? 4 : uiType == Entry::TYPE_MATRIX3 ? 3 : 0;
}

}  // namespace

// Device, renderer and render state are fetched once, here, so the shader binding must be set up
// before a map is created; a later change to the binding does not reach existing maps.
NiD3DShaderConstantMap::NiD3DShaderConstantMap()
    : m_spD3DDevice(NiD3DShaderBinding::GetDevice()), m_pkD3DRenderer(NiD3DShaderBinding::GetRenderer()),
      m_pkRenderState(NiD3DShaderBinding::GetRenderState())
{
}

NiD3DShaderConstantMap::~NiD3DShaderConstantMap() = default;

uint32_t NiD3DShaderConstantMap::AddEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                          uint32_t uiRegister, uint32_t uiRegisterCount,
                                          const char* pcVariableName, uint32_t uiDataSize, uint32_t uiDataStride,
                                          const void* pvData, bool bCopyData)
{
    // A null key finds no entry, passes this test and is refused with INVALID by the method chosen
    // below.
    if (GetEntry(pcKey))
        return m_uiLastResult = KEY_EXISTS;
    // The kind sits in the top bits of the flags, from KIND_SHIFT upwards.
    switch (uiFlags >> Entry::KIND_SHIFT) {
    case Entry::KIND_CONSTANT:
        return AddConstantEntry(pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount, pcVariableName, uiDataSize,
                                uiDataStride, pvData, bCopyData);
    case Entry::KIND_PREDEFINED:
        // Flags, register count and data are dropped here, since a predefined constant is
        // determined by its name.
        return AddPredefinedEntry(pcKey, uiExtra, uiRegister, pcVariableName);
    case Entry::KIND_ATTRIBUTE:
        return AddAttributeEntry(pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount, pcVariableName, uiDataSize,
                                 uiDataStride, pvData, bCopyData);
    case Entry::KIND_GLOBAL:
        return AddGlobalEntry(pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount, pcVariableName, uiDataSize,
                              uiDataStride, pvData, bCopyData);
    case Entry::KIND_OPERATOR:
        return AddOperatorEntry(pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount, pcVariableName);
    default:
        return m_uiLastResult = INVALID;
    }
}

uint32_t NiD3DShaderConstantMap::AddPredefinedEntry(const char* pcKey, uint32_t uiExtra, uint32_t uiRegister,
                                                    const char* pcVariableName)
{
    if (!pcKey)
        return m_uiLastResult = INVALID;
    // Repeated from AddEntry because this method can also be called directly.
    if (GetEntry(pcKey))
        return m_uiLastResult = KEY_EXISTS;
    ObjectRef<Entry> spEntry = new Entry(pcKey);
    spEntry->SetKind(Entry::KIND_PREDEFINED);
    spEntry->SetExtra(uiExtra);
    spEntry->SetRegister(uiRegister);
    spEntry->SetVariableName(pcVariableName);
    // Validation comes before insertion, so an unknown name leaves the map unchanged and the new
    // entry is released with spEntry.
    const uint32_t uiResult = ValidatePredefinedEntry(spEntry);
    if (uiResult != SUCCESS)
        return m_uiLastResult = uiResult;
    return InsertEntry(spEntry);
}

// Shared body of the four adding methods other than the predefined one. They differ in the kind
// they force and in whether an entry may come without data.
uint32_t NiD3DShaderConstantMap::AddDataEntry(Entry::Kind eKind, bool bDataOptional, const char* pcKey,
                                              uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                                              uint32_t uiRegisterCount, const char* pcVariableName,
                                              uint32_t uiDataSize, uint32_t uiDataStride, const void* pvData,
                                              bool bCopyData)
{
    if (!pcKey)
        return m_uiLastResult = INVALID;
    if (GetEntry(pcKey))
        return m_uiLastResult = KEY_EXISTS;
    // Constant and global entries have no other source for their value, so they need data up
    // front. Attributes can take theirs from the geometry and operators compute theirs.
    if (!bDataOptional && (!pvData || uiDataSize == 0))
        return m_uiLastResult = CANNOT_STORE;
    ObjectRef<Entry> spEntry = new Entry(pcKey);
    spEntry->SetFlags(uiFlags);
    // Set after the flags, so that the kind of the method called holds whatever kind bits uiFlags
    // carries.
    spEntry->SetKind(eKind);
    spEntry->SetExtra(uiExtra);
    spEntry->SetRegister(uiRegister);
    spEntry->SetRegisterCount(uiRegisterCount);
    spEntry->SetVariableName(pcVariableName);
    // Without bCopyData the entry keeps the caller's pointer, and that memory must then outlive
    // the entry.
    if (pvData)
        spEntry->SetData(uiDataSize, uiDataStride, pvData, bCopyData);
    return InsertEntry(spEntry);
}

uint32_t NiD3DShaderConstantMap::AddAttributeEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                                   uint32_t uiRegister, uint32_t uiRegisterCount,
                                                   const char* pcVariableName, uint32_t uiDataSize,
                                                   uint32_t uiDataStride, const void* pvData, bool bCopyData)
{
    // Data given here acts as a default, sent when the geometry has no extra data under the key.
    return AddDataEntry(Entry::KIND_ATTRIBUTE, true, pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount,
                        pcVariableName, uiDataSize, uiDataStride, pvData, bCopyData);
}

uint32_t NiD3DShaderConstantMap::AddConstantEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                                  uint32_t uiRegister, uint32_t uiRegisterCount,
                                                  const char* pcVariableName, uint32_t uiDataSize,
                                                  uint32_t uiDataStride, const void* pvData, bool bCopyData)
{
    return AddDataEntry(Entry::KIND_CONSTANT, false, pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount,
                        pcVariableName, uiDataSize, uiDataStride, pvData, bCopyData);
}

uint32_t NiD3DShaderConstantMap::AddGlobalEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                                uint32_t uiRegister, uint32_t uiRegisterCount,
                                                const char* pcVariableName, uint32_t uiDataSize,
                                                uint32_t uiDataStride, const void* pvData, bool bCopyData)
{
    return AddDataEntry(Entry::KIND_GLOBAL, false, pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount,
                        pcVariableName, uiDataSize, uiDataStride, pvData, bCopyData);
}

uint32_t NiD3DShaderConstantMap::AddOperatorEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                                  uint32_t uiRegister, uint32_t uiRegisterCount,
                                                  const char* pcVariableName)
{
    // The operand indexes in uiExtra are not checked until a draw, so operands may be added after
    // the operator that uses them.
    return AddDataEntry(Entry::KIND_OPERATOR, true, pcKey, uiFlags, uiExtra, uiRegister, uiRegisterCount,
                        pcVariableName, 0, 0, nullptr, false);
}

uint32_t NiD3DShaderConstantMap::RemoveEntry(const char* pcKey)
{
    const uint32_t uiIndex = GetEntryIndex(pcKey);
    if (uiIndex == 0xFFFFFFFFu)
        return m_uiLastResult = NOT_FOUND;
    // Erasing moves later entries down by one, while operator entries keep their stored indexes.
    // After entry 2 is removed, operand index 5 means the entry that used to be at 6, so operators
    // must be rebuilt if they refer to entries past the removed one.
    m_kEntries.erase(m_kEntries.begin() + uiIndex);
    return m_uiLastResult = SUCCESS;
}

NiD3DShaderConstantMapEntry* NiD3DShaderConstantMap::GetEntry(const char* pcKey) const
{
    const uint32_t uiIndex = GetEntryIndex(pcKey);
    return uiIndex == 0xFFFFFFFFu ? nullptr : m_kEntries[uiIndex].Get();
}

NiD3DShaderConstantMapEntry* NiD3DShaderConstantMap::GetEntryAt(uint32_t uiIndex) const
{
    // An index past the end gives null, which is how SetOperatorConstant detects an operand that
    // does not exist.
    return uiIndex < m_kEntries.size() ? m_kEntries[uiIndex].Get() : nullptr;
}

uint32_t NiD3DShaderConstantMap::GetEntryIndex(const char* pcKey) const
{
    if (!pcKey)
        return 0xFFFFFFFFu;
    // Linear search that ignores case, so "Time" and "time" count as the same key. Entries without
    // a key are skipped; the adding methods refuse them, but InsertEntry accepts an entry built
    // elsewhere.
    for (size_t i = 0; i < m_kEntries.size(); ++i)
        if (m_kEntries[i]->GetKey() && strcasecmp(m_kEntries[i]->GetKey(), pcKey) == 0)
            return static_cast<uint32_t>(i);
    return 0xFFFFFFFFu;
}

uint32_t NiD3DShaderConstantMap::InsertEntry(NiD3DShaderConstantMapEntry* pkEntry)
{
    if (!pkEntry)
        return m_uiLastResult = CANNOT_STORE;
    // Appending leaves existing indexes valid for operator entries. The key is not compared here:
    // an entry inserted directly under a key already present is hidden from lookups by the earlier
    // one.
    m_kEntries.emplace_back(pkEntry);
    return m_uiLastResult = SUCCESS;
}

uint32_t NiD3DShaderConstantMap::SetShaderConstants(NiD3DShaderProgram* pkProgram, const NiD3DShaderArgs& kArgs,
                                                    uint32_t)
{
    // Must be set before the loop, as SendConstant takes the program from this member rather than
    // from an argument.
    m_pkProgram = pkProgram;
    for (const ObjectRef<Entry>& spEntry : m_kEntries) {
        // An entry with neither register nor variable name has no destination of its own, but can
        // still serve as an operand through its index.
        if (spEntry->GetRegister() == Entry::NO_REGISTER && !spEntry->GetVariableName())
            continue;
        // The setters' results are not examined, so an entry that cannot be filled does not keep
        // the later ones from being sent.
        switch (spEntry->GetKind()) {
        case Entry::KIND_CONSTANT:
            SetConstantConstant(spEntry);
            break;
        case Entry::KIND_PREDEFINED:
            SetPredefinedConstant(spEntry, kArgs);
            break;
        case Entry::KIND_ATTRIBUTE:
            SetAttributeConstant(spEntry, kArgs);
            break;
        case Entry::KIND_GLOBAL:
            SetGlobalConstant(spEntry);
            break;
        case Entry::KIND_OPERATOR:
            SetOperatorConstant(spEntry, kArgs);
            break;
        default:
            // Entries before this one have already been sent; those after it are not.
            return INVALID;
        }
    }
    return SUCCESS;
}

uint32_t NiD3DShaderConstantMap::SetConstantConstant(NiD3DShaderConstantMapEntry* pkEntry)
{
    float afValue[16];
    // The element count alone decides how the data is read, not the entry's type. For example, 64
    // bytes with stride 4 are 16 elements, while 20 bytes are 5, which is not an accepted count,
    // so nothing is sent.
    if (!NiD3DConstantValues::ReadByElementCount(*pkEntry, afValue))
        return FAILURE;
    SendConstant(pkEntry, afValue, 0);
    return SUCCESS;
}

uint32_t NiD3DShaderConstantMap::SetGlobalConstant(NiD3DShaderConstantMapEntry* pkEntry)
{
    float afValue[16];
    // Here the entry's type decides the layout, unlike in SetConstantConstant. The data is read
    // again on each call, so an entry added without copying follows changes in the caller's
    // memory.
    if (!NiD3DConstantValues::ReadByType(pkEntry->GetData(), pkEntry->GetDataSize(), pkEntry->GetDataStride(),
                                         pkEntry->GetType(), false, afValue))
        return FAILURE;
    SendConstant(pkEntry, afValue, 0);
    return SUCCESS;
}

uint32_t NiD3DShaderConstantMap::SetAttributeConstant(NiD3DShaderConstantMapEntry* pkEntry,
                                                      const NiD3DShaderArgs& kArgs)
{
    if (!kArgs.m_pkGeometry)
        return FAILURE;
    const uint32_t uiType = pkEntry->GetType();
    // Texture attributes have no float value to send, so they count as done.
    if (uiType == Entry::TYPE_TEXTURE)
        return SUCCESS;
    float afValue[16] = {};
    // Extra data on the geometry takes precedence over the entry's own data. If it exists but does
    // not fit the type, the result is INVALID and the default is not tried.
    if (const NiExtraData* pkExtra = kArgs.m_pkGeometry->FindExtraData(pkEntry->GetKey())) {
        if (uiType == Entry::TYPE_STRING)
            return SUCCESS;
        if (!ReadExtraData(pkExtra, uiType, afValue))
            return INVALID;
    } else if (!NiD3DConstantValues::ReadByElementCount(*pkEntry, afValue)) {
        return NOT_FOUND;
    }
    // A 4x4 matrix is sent with a count of 4 registers and a 3x3 matrix with 3.
    SendConstant(pkEntry, afValue, RegistersToSend(uiType));
    return SUCCESS;
}

bool NiD3DShaderConstantMap::ComputeOperand(NiD3DShaderConstantMapEntry* pkEntry, const NiD3DShaderArgs& kArgs,
                                            float* pfValue, uint32_t& uiType)
{
    // Starts as the entry's declared type; a predefined operand replaces it with the type of the
    // value it computes.
    uiType = pkEntry->GetType();
    switch (pkEntry->GetKind()) {
    case Entry::KIND_PREDEFINED:
        return ComputePredefinedOperand(pkEntry, kArgs, pfValue, uiType);
    case Entry::KIND_ATTRIBUTE: {
        const NiExtraData* pkExtra = kArgs.m_pkGeometry ? kArgs.m_pkGeometry->FindExtraData(pkEntry->GetKey())
                                                        : nullptr;
        // An operand takes an attribute only from the geometry; the entry's default data is not
        // used here.
        return pkExtra && ReadExtraData(pkExtra, uiType, pfValue);
    }
    case Entry::KIND_CONSTANT:
    case Entry::KIND_GLOBAL:
        return NiD3DConstantValues::ReadByType(pkEntry->GetData(), pkEntry->GetDataSize(), pkEntry->GetDataStride(),
                                               uiType, true, pfValue);
    // Operator entries land here too, so an operator cannot take another operator's result. This
    // also keeps entries that refer to each other from recursing.
    default:
        return false;
    }
}

uint32_t NiD3DShaderConstantMap::SetOperatorConstant(NiD3DShaderConstantMapEntry* pkEntry,
                                                     const NiD3DShaderArgs& kArgs)
{
    // The extra word packs two 12-bit indexes below the operation. With 0x10005002 the first
    // operand is entry 2, the second is entry 5, and the top four bits give 1, OPERATOR_MULTIPLY.
    const uint32_t uiExtra = pkEntry->GetExtra();
    Entry* pkFirst = GetEntryAt(uiExtra & OPERATOR_FIRST_MASK);
    Entry* pkSecond = GetEntryAt((uiExtra >> OPERATOR_SECOND_SHIFT) & OPERATOR_FIRST_MASK);
    if (!pkFirst || !pkSecond) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid entries in OperatorConstant\n");
        return FAILURE;
    }
    float afFirst[16] = {};
    float afSecond[16] = {};
    uint32_t uiFirstType = 0;
    uint32_t uiSecondType = 0;
    const bool bFirst = ComputeOperand(pkFirst, kArgs, afFirst, uiFirstType);
    const bool bSecond = ComputeOperand(pkSecond, kArgs, afSecond, uiSecondType);
    // Tested before the results below so that an operand without a type is reported, while one
    // that merely has no value for this draw fails silently.
    if (uiFirstType == Entry::TYPE_NONE || uiSecondType == Entry::TYPE_NONE) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid operands in OperatorConstant\n");
        return FAILURE;
    }
    if (!bFirst || !bSecond)
        return FAILURE;
    float afResult[16];
    // Takes the whole extra word, since the operation and the invert and transpose flags share it
    // with the indexes.
    if (!NiD3DConstantValues::Operate(uiExtra, afFirst, uiFirstType, afSecond, uiSecondType, afResult))
        return FAILURE;
    SendConstant(pkEntry, afResult, 0);
    return SUCCESS;
}

bool NiD3DShaderConstantMap::GetUpdateTime(const NiD3DShaderArgs& kArgs, float& fTime)
{
    const auto* pkTime = kArgs.m_pkGeometry
                             ? NiDynamicCast<NiFloatExtraData>(kArgs.m_pkGeometry->FindExtraData("Wld_UpdateTime"))
                             : nullptr;
    // Extra data of that name but of another class than float also counts as missing.
    if (!pkTime)
        return false;
    fTime = pkTime->GetValue();
    return true;
}

void NiD3DShaderConstantMap::TimeValue(float fTime, uint32_t uiWhich, float* pfValue)
{
    const float afParts[4] = {fTime, std::sin(fTime), std::cos(fTime), std::tan(fTime)};
    // Callers pass the constant's number minus TIME, so "cos_time" (5) arrives as 2 and fills all
    // four values with the cosine. "time_sin_cos_tan" (7) arrives as 4 and takes one part per
    // element: at time 0 that is (0, 0, 1, 0).
    for (int i = 0; i < 4; ++i)
        pfValue[i] = uiWhich < 4 ? afParts[uiWhich] : afParts[i];
}

bool NiD3DShaderConstantMap::MaterialValue(const NiD3DShaderArgs& kArgs, uint32_t uiWhich, float* pfValue)
{
    // The cast relies on the MATERIAL slot of the property set holding a NiMaterialProperty.
    const auto* pkMaterial = kArgs.m_pkProperties ? static_cast<const NiMaterialProperty*>(
                                                        kArgs.m_pkProperties->GetProperty(NiProperty::MATERIAL))
                                                  : nullptr;
    if (!pkMaterial)
        return false;
    // Shininess must be handled before the table below, which has only the four colours. Callers
    // keep uiWhich within 0 to 4 by checking the constant's number first: 12 - 8 gives 4.
    if (uiWhich == 4) {
        for (int i = 0; i < 4; ++i)
            pfValue[i] = pkMaterial->GetShineness();
        return true;
    }
    const NiColor* apkColors[4] = {&pkMaterial->GetDiffuseColor(), &pkMaterial->GetAmbientColor(),
                                   &pkMaterial->GetSpecularColor(), &pkMaterial->GetEmittance()};
    pfValue[0] = apkColors[uiWhich]->r;
    pfValue[1] = apkColors[uiWhich]->g;
    pfValue[2] = apkColors[uiWhich]->b;
    // Alpha belongs to the material as a whole, so all four colours carry the same one.
    pfValue[3] = pkMaterial->GetAlpha();
    return true;
}
