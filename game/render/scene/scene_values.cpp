/*
 * Stores named numbers as extra data on scene objects and reads them back, with two shortcuts that
 * write to a tree's first geometry. The integer and float functions share a pair of templates and
 * differ in the type of extra data they look for. Writers reuse an existing entry of the right
 * type, and readers fall back to the caller's default.
 */
#include "game/render/scene/scene_values.h"

#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/extra/ni_integer_extra_data.h"
#include "engine/core/object/ni_class_info.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"

namespace {

// An entry of another type under the same name is not changed: the cast gives null, and the result
// is then that of trying to add a new entry.
template <class Extra, class Value>
bool SetExtraValue(NiAVObject* object, const char* name, Value value) {
    if (object == nullptr || name == nullptr) return false;
    if (auto* extra = NiDynamicCast<Extra>(object->FindExtraData(name))) {
        extra->SetValue(value);
        return true;
    }
    ObjectRef<Extra> extra = new Extra(value);
    return object->AddExtraDataNamed(name, extra);
}

// A null object, an absent name and an entry of another type all give the fallback, so a caller
// cannot tell them from a stored value equal to it.
template <class Extra, class Value>
Value GetExtraValue(const NiAVObject* object, const char* name, Value fallback) {
    const auto* extra = object != nullptr && name != nullptr ? NiDynamicCast<Extra>(object->FindExtraData(name)) : nullptr;
    return extra != nullptr ? extra->GetValue() : fallback;
}

}  // namespace

NiGeometry* FindFirstGeometry(NiAVObject* pkObject) {
    if (NiGeometry* geometry = NiDynamicCast<NiGeometry>(pkObject)) return geometry;
    NiNode* node = NiDynamicCast<NiNode>(pkObject);
    if (node == nullptr) return nullptr;
    for (uint32_t i = 0; i < node->GetArrayCount(); ++i) {
        if (NiGeometry* found = FindFirstGeometry(node->GetChildAt(i))) return found;
    }
    return nullptr;
}

bool SetIntegerExtraData(int32_t iValue, NiAVObject* pkObject, const char* pcName) {
    return SetExtraValue<NiIntegerExtraData>(pkObject, pcName, iValue);
}

int32_t GetIntegerExtraData(const NiAVObject* pkObject, const char* pcName, int32_t iDefault) {
    return GetExtraValue<NiIntegerExtraData>(pkObject, pcName, iDefault);
}

bool SetFloatExtraData(NiAVObject* pkObject, const char* pcName, float fValue) {
    return SetExtraValue<NiFloatExtraData>(pkObject, pcName, fValue);
}

float GetFloatExtraData(const NiAVObject* pkObject, const char* pcName, float fDefault) {
    return GetExtraValue<NiFloatExtraData>(pkObject, pcName, fDefault);
}

void SetAlphaShaderValue(int32_t iValue, NiAVObject* pkTree) {
    // A tree without geometry yields a null object, which the setter refuses, so the call then
    // does nothing.
    SetIntegerExtraData(iValue, FindFirstGeometry(pkTree), "AlphaShader.AlphaValue");
}

// The value is stored inverted and not clamped: level 0.25 is kept as 0.75, and level 1.5 as -0.5.
void SetSkylineFogLevel(NiAVObject* pkTree, float fLevel) {
    SetFloatExtraData(FindFirstGeometry(pkTree), "SkylineShader.FogLevel", 1.0f - fLevel);
}
