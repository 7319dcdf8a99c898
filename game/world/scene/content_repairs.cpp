/*
 * Walks a loaded model's tree and edits it in place, in two independent passes. The waterfall pass
 * finds the piece by node name and gives parts below it their draw order, with a simpler texture
 * where the adapter needs one. The texture pass runs only on adapters with one of the two quirks;
 * it recognises maps by image file name, then removes or swaps them, and detaches some objects.
 * Both take shared textures that are created on first use and held until ClearWaterfallResources;
 * a later repair creates them again.
 */
#include "game/world/scene/content_repairs.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/sorting/accumulator_extra_data.h"

namespace {

// Adapters that cannot draw the layered textures of these models.
constexpr int kLayeredTextureQuirk = 3;
constexpr int kSnowDecalQuirk = 8;

// Compared with the start of node names in the tree, not with the path of the file being loaded.
constexpr const char* kWaterfallPiece = "zones/nifs/cothpiece3.NIF";
constexpr const char* kWaterfallTexture = "zones\\textures\\waterfalltex_small.dds";

constexpr std::int32_t kCloudOrder = 6;
constexpr std::int32_t kSprayOrder = 7;
constexpr std::int32_t kFirstFallOrder = 4;
constexpr std::int32_t kSecondFallOrder = 5;

// What the repairs share between models until the zone is freed.
struct SharedRepairResources {
    ObjectRef<NiTexture> waterfall;
    ObjectRef<NiTexturingProperty> foliage;
};

SharedRepairResources& Shared() {
    static SharedRepairResources resources;
    return resources;
}

// Creates the texture on the first call. While the shared reference is still empty, each further
// call tries again.
NiTexture* WaterfallTexture() {
    ObjectRef<NiTexture>& texture = Shared().waterfall;
    if (!texture) texture = NiSourceTexture::CreateFromFile(kWaterfallTexture, NiTexturePrefs{});
    return texture;
}

// Every repaired object carries this same property, so a change made to it through one object
// shows on all of them. It holds the three images that RepairTexturing looks for.
NiTexturingProperty* FoliageTexturing() {
    ObjectRef<NiTexturingProperty>& foliage = Shared().foliage;
    if (!foliage) {
        foliage = new NiTexturingProperty("zones/nifs/HDomnannleaves.dds");
        foliage->SetMap1(new NiTextureSlot(
            NiSourceTexture::CreateFromFile("zones/nifs/HDomMoss.dds", NiTexturePrefs{}), 0));
        foliage->SetMap2(new NiTextureSlot(
            NiSourceTexture::CreateFromFile("zones/nifs/HdomnannBark.dds", NiTexturePrefs{}), 0));
    }
    return foliage;
}

bool AdapterLacksLayers() {
    return RenderTestAdapterQuirk(kLayeredTextureQuirk) || RenderTestAdapterQuirk(kSnowDecalQuirk);
}

// Ignores case; a missing name matches nothing, so callers may pass the name of an unnamed object
// or of an absent parent.
bool StartsWith(const char* name, const char* prefix) {
    return name != nullptr && strncasecmp(name, prefix, std::strlen(prefix)) == 0;
}

bool Named(const char* name, const char* expected) { return name != nullptr && strcasecmp(name, expected) == 0; }

// Whether the map holds an image file of that name (the part after the last
// folder separator, ignoring case).
bool MapShows(const NiTexturingProperty& texturing, std::uint32_t index, const char* file) {
    const NiTextureSlot* slot = texturing.GetMap(index);
    // An empty slot, a texture of another class and a texture without a file name all end as a
    // null path, which counts as no match.
    const auto* texture = slot == nullptr ? nullptr : NiDynamicCast<NiSourceTexture>(slot->GetTexture());
    const char* path = texture == nullptr ? nullptr : texture->GetFileName();
    if (path == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    // The later of the two separators wins, so zones/nifs/HDomMoss.dds is compared as
    // HDomMoss.dds; a path without separators is compared whole.
    const char* base = slash > backslash ? slash : backslash;
    return strcasecmp(base == nullptr ? path : base + 1, file) == 0;
}

NiTexturingProperty* TexturingOf(NiAVObject* object) {
    return static_cast<NiTexturingProperty*>(object->FindProperty(NiProperty::TEXTURING));
}

// The list holds references, so a child can be detached during the walk without upsetting the loop
// or vanishing under it. Empty child slots are skipped, and an object that is not a node gives an
// empty list.
std::vector<ObjectRef<NiAVObject>> ChildrenOf(NiAVObject* object) {
    std::vector<ObjectRef<NiAVObject>> children;
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) children.emplace_back(child);
        }
    }
    return children;
}

// A fall of the waterfall: its slot and, on adapters without layered
// textures, the shared small texture in place of its layers.
void RepairFall(NiAVObject& fall, std::int32_t order, bool second) {
    // The order is set on every adapter; only the texture change below depends on the quirks.
    SetAccumulatorOrder(&fall, order);
    NiTexturingProperty* texturing = TexturingOf(&fall);
    if (texturing == nullptr || !AdapterLacksLayers()) return;
    texturing->SetMap1(nullptr);
    // Only the second fall has this further map cleared.
    if (second) texturing->SetMap2(nullptr);
    texturing->SetBaseTexture(WaterfallTexture());
}

// A part is recognised by its own name together with its parent's, so an object without a parent
// is left alone.
void RepairWaterfallPart(NiAVObject& object) {
    const char* name = object.GetName();
    const char* parent = object.GetParent() == nullptr ? nullptr : object.GetParent()->GetName();
    if (StartsWith(name, "PCloud") && Named(parent, "goodPCloud0")) {
        SetAccumulatorOrder(&object, kCloudOrder);
    } else if (StartsWith(name, "SuperSpray") && StartsWith(parent, "SuperSpray01")) {
        SetAccumulatorOrder(&object, kSprayOrder);
    } else if (StartsWith(name, "Editable Mesh") && StartsWith(parent, "1st fall")) {
        RepairFall(object, kFirstFallOrder, false);
    } else if (StartsWith(name, "Editable Mesh") && StartsWith(parent, "2nd fall")) {
        RepairFall(object, kSecondFallOrder, true);
    }
}

void RepairWaterfall(NiAVObject* object, bool insidePiece) {
    // Uses the flag handed down from above, so the piece's own node is not treated as a part;
    // everything below it is, at any depth.
    if (insidePiece) RepairWaterfallPart(*object);
    const bool inside = insidePiece || StartsWith(object->GetName(), kWaterfallPiece);
    for (const ObjectRef<NiAVObject>& child : ChildrenOf(object)) RepairWaterfall(child, inside);
}

void RepairTexturing(NiAVObject& object, bool snowDecals) {
    NiTexturingProperty* texturing = TexturingOf(&object);
    if (texturing == nullptr) return;
    if (!snowDecals) {
        for (std::uint32_t i = NiTexturingProperty::DECAL_BASE; i < texturing->GetMapCount(); ++i) {
            if (MapShows(*texturing, i, "NSnowpatch.tga") || MapShows(*texturing, i, "NSnowbase.tga")) {
                // Decal maps are numbered from 0 within their own range, so the second map from
                // DECAL_BASE on is decal 1.
                texturing->SetDecalMap(i - NiTexturingProperty::DECAL_BASE, nullptr);
            }
        }
    }
    // All three images must match, so foliage that shares only one or two of them keeps its own
    // property.
    if (MapShows(*texturing, NiTexturingProperty::BASE_INDEX, "HDomnannleaves.dds") &&
        MapShows(*texturing, NiTexturingProperty::DARK_INDEX, "HDomMoss.dds") &&
        MapShows(*texturing, NiTexturingProperty::DETAIL_INDEX, "HdomnannBark.dds")) {
        // The old property comes off before the shared one goes on, so the object does not carry
        // two of the same type. It may be gone after this, so texturing must not be used below.
        object.TakeProperty(NiProperty::TEXTURING);
        object.AddProperty(FoliageTexturing());
    } else if (MapShows(*texturing, NiTexturingProperty::BASE_INDEX, "v_cliff02_base.tga") &&
               MapShows(*texturing, NiTexturingProperty::GLOSS_INDEX, "v_cliff02_gloss.tga") &&
               MapShows(*texturing, NiTexturingProperty::GLOW_INDEX, "glowstripecyl.tga") &&
               MapShows(*texturing, NiTexturingProperty::BUMP_INDEX, "v_cliff02_bump.tga")) {
        texturing->SetMap4(nullptr);
    }
}

void RemoveTextureEffects(NiNode& node) {
    // Collected first and removed afterwards, because removing during the count could shift the
    // entries still to be read. Other kinds of effect, such as lights, stay.
    std::vector<NiDynamicEffect*> effects;
    for (std::uint32_t i = 0; i < node.GetEffectCount(); ++i) {
        if (NiDynamicCast<NiTextureEffect>(node.GetEffectAt(i)) != nullptr) effects.push_back(node.GetEffectAt(i));
    }
    for (NiDynamicEffect* effect : effects) node.RemoveEffect(effect);
}

void RepairTextures(NiAVObject* object, bool snowDecals) {
    RepairTexturing(*object, snowDecals);
    const NiProperty* material = object->FindProperty(NiProperty::MATERIAL);
    if (Named(material == nullptr ? nullptr : material->GetName(), "VidozazMossPuddle") ||
        StartsWith(object->GetName(), "waterspots")) {
        // Nothing below a detached object is visited. An object without a parent stays where it
        // is, but its children are skipped as well.
        if (NiNode* parent = object->GetParent()) parent->RemoveChild(object);
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) RemoveTextureEffects(*node);
    for (const ObjectRef<NiAVObject>& child : ChildrenOf(object)) RepairTextures(child, snowDecals);
}

}  // namespace

void FixWaterfallMeshes(NiAVObject* node) {
    if (node != nullptr) RepairWaterfall(node, false);
}

void FixContentTextures(NiAVObject* node) {
    if (node == nullptr || !AdapterLacksLayers()) return;
    // An adapter with both quirks keeps its snow decals, since quirk 8 alone decides that; one
    // with only quirk 3 loses them.
    RepairTextures(node, RenderTestAdapterQuirk(kSnowDecalQuirk));
}

void ClearWaterfallResources() { Shared() = SharedRepairResources{}; }
