/*
 * Fades geometry by its distance from the viewer, driven by numbers written in object names.
 * RegisterTree collects named geometry and passes it to Register, which stores an entry and sets
 * the shader; Update then recomputes the alpha of the entries and hides what has reached zero. An
 * entry remembers the tree it came from, so UnregisterOwner can drop a whole tree at once. The
 * global pointer gives access to a register without owning it.
 */
#include "game/world/fade/distance_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/scene/ni_node.h"
#include "game/render/scene/scene_values.h"
#include "game/render/shaders/figure/look_shaders.h"
#include "game/render/shaders/library/game_shaders.h"
#include "util/text/string_utils.h"

namespace {

constexpr char kFadePrefix[] = "!_distbld";

DistanceFadeRegister* gFadeRegister = nullptr;

bool IsFadeName(const char* name) { return name != nullptr && StartsWithNoCase(name, kFadePrefix); }

// Geometry below a fade node is listed under the name of that node, not its own, because the node
// carries the distances.
void CollectGeometry(NiAVObject* object, const char* name, std::vector<std::pair<std::string, NiGeometry*>>& out) {
    if (auto* geometry = NiDynamicCast<NiGeometry>(object)) {
        out.emplace_back(name, geometry);
    } else if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) CollectGeometry(child, name, out);
        }
    }
}

void CollectFadeNames(NiAVObject* object, std::vector<std::pair<std::string, NiGeometry*>>& out) {
    if (object == nullptr) return;
    const char* name = object->GetName();
    if (auto* geometry = NiDynamicCast<NiGeometry>(object)) {
        if (IsFadeName(name)) out.emplace_back(name, geometry);
        return;
    }
    auto* node = NiDynamicCast<NiNode>(object);
    if (node == nullptr) return;
    // The walk stops at the topmost fade name on a path, so a fade name nested below it has no
    // effect and no geometry is collected twice.
    if (IsFadeName(name)) {
        CollectGeometry(node, name, out);
        return;
    }
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) CollectFadeNames(node->GetChildAt(i), out);
}

void ApplyColour(NiGeometry* geometry, std::uint32_t colour) {
    SetAlphaShaderValue(static_cast<std::int32_t>(colour), geometry);
    // The flag is written both ways, so a piece shows again once its alpha rises above 0.
    geometry->SetAppCulled((colour >> 24) == 0);
}

}  // namespace

// The entry must have a geometry; Register refuses null and Update checks before calling.
std::uint32_t DistanceFadeColour(const DistanceFadeEntry& entry, const NiVec3& viewer) {
    constexpr std::uint32_t kWhite = 0x00ffffff;
    const NiVec3& at = entry.geometry->m_worldTranslate;
    const float dx = viewer.x - at.x;
    const float dy = viewer.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy + viewer.z * viewer.z);
    if (!(distance > entry.nearDistance)) return 0xff000000u | kWhite;
    // Near 2000 and range 1000 at distance 2500 give t = 0.5, and 127.5 is cut to 127, so the
    // colour is 0x7fffffff. The clamp keeps t from going negative beyond the far distance, where
    // the cast to unsigned would be undefined.
    const float t = std::clamp(1.0f - (distance - entry.nearDistance) / entry.range, 0.0f, 1.0f);
    return (static_cast<std::uint32_t>(t * 255.0f) << 24) | kWhite;
}

// Text after the second number is ignored. A false result may still have written first, when just
// one number was read.
bool ReadFadeNumbers(const char* name, float& first, float& second) {
    std::string text(name != nullptr ? name : "");
    std::replace(text.begin(), text.end(), '@', ' ');
    char word[256];
    return text.size() < sizeof word && std::sscanf(text.c_str(), "%255s %f %f", word, &first, &second) == 3;
}

bool HasDistanceFade(const NiAVObject* object) {
    if (object == nullptr) return false;
    if (IsFadeName(object->GetName())) return true;
    // The const_cast serves the cast helper; the node is only read.
    const auto* node = NiDynamicCast<NiNode>(const_cast<NiAVObject*>(object));
    if (node == nullptr) return false;
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
        if (HasDistanceFade(node->GetChildAt(i))) return true;
    }
    return false;
}

int DistanceFadeRegister::RegisterTree(NiAVObject* owner) {
    std::vector<std::pair<std::string, NiGeometry*>> pairs;
    CollectFadeNames(owner, pairs);
    // Register stamps this owner on the entries it adds. It is set back to null after the loop so
    // that a later direct call records no owner.
    currentOwner_ = owner;
    int count = 0;
    for (const auto& [name, geometry] : pairs) {
        float nearDistance = 0.0f;
        float farDistance = 0.0f;
        if (ReadFadeNumbers(name.c_str(), nearDistance, farDistance)) {
            ++count;
            Register(geometry, nearDistance, farDistance);
        }
    }
    currentOwner_ = nullptr;
    return count;
}

void DistanceFadeRegister::Register(NiGeometry* geometry, float nearDistance, float farDistance) {
    // Requiring near < far keeps range above zero, which DistanceFadeColour divides by; the
    // negated test also turns away NaN.
    if (geometry == nullptr || !(nearDistance < farDistance)) return;
    DistanceFadeEntry& entry = entries_.emplace_back();
    entry.nearDistance = nearDistance;
    entry.range = farDistance - nearDistance;
    entry.owner = currentOwner_;
    entry.geometry = geometry;
    if (gspDynamicAlphaShader != nullptr) geometry->SetShader(gspDynamicAlphaShader);
    // The last viewer position gives the piece a fitting alpha at once. Culling is left to the
    // next Update.
    SetAlphaShaderValue(static_cast<std::int32_t>(DistanceFadeColour(entry, viewer_)), geometry);
}

// Removes all entries of the owner, while UnregisterGeometry removes the first match.
void DistanceFadeRegister::UnregisterOwner(const NiAVObject* owner) {
    std::erase_if(entries_, [owner](const DistanceFadeEntry& entry) { return entry.owner.Get() == owner; });
}

void DistanceFadeRegister::UnregisterGeometry(const NiGeometry* geometry) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [geometry](const DistanceFadeEntry& entry) { return entry.geometry.Get() == geometry; });
    if (it != entries_.end()) entries_.erase(it);
}

void DistanceFadeRegister::Update(const NiVec3& viewer) {
    for (const DistanceFadeEntry& entry : entries_) {
        if (entry.geometry != nullptr) ApplyColour(entry.geometry, DistanceFadeColour(entry, viewer));
    }
    // Kept for Register, which needs a viewer between updates.
    viewer_ = viewer;
}

DistanceFadeRegister* GetDistanceFadeRegister() { return gFadeRegister; }

// The pointer is not owned: whoever deletes the register must first set this to null, as
// TimedWorldEffectList::Clear does.
void SetDistanceFadeRegister(DistanceFadeRegister* fadeRegister) { gFadeRegister = fadeRegister; }
