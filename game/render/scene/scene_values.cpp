#include "game/render/scene/scene_values.h"

#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/object/ni_class_info.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"

NiGeometry* FindFirstGeometry(NiAVObject* pkObject)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject))
        return pkGeometry;
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return nullptr;
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
        if (NiGeometry* pkFound = FindFirstGeometry(pkNode->GetChildAt(i)))
            return pkFound;
    return nullptr;
}

bool SetIntegerExtraData(int32_t iValue, NiAVObject* pkObject, const char* pcName)
{
    if (!pkObject || !pcName)
        return false;
    if (auto* pkExtra = NiDynamicCast<NiIntegerExtraData>(pkObject->FindExtraData(pcName))) {
        pkExtra->SetValue(iValue);
        return true;
    }
    ObjectRef<NiIntegerExtraData> spExtra = new NiIntegerExtraData(iValue);
    return pkObject->AddExtraDataNamed(pcName, spExtra);
}

int32_t GetIntegerExtraData(const NiAVObject* pkObject, const char* pcName, int32_t iDefault)
{
    const auto* pkExtra = pkObject ? NiDynamicCast<NiIntegerExtraData>(pkObject->FindExtraData(pcName)) : nullptr;
    return pkExtra ? pkExtra->GetValue() : iDefault;
}

float GetFloatExtraData(const NiAVObject* pkObject, const char* pcName, float fDefault)
{
    const auto* pkExtra = pkObject ? NiDynamicCast<NiFloatExtraData>(pkObject->FindExtraData(pcName)) : nullptr;
    return pkExtra ? pkExtra->GetValue() : fDefault;
}
