/*
 * Applies face and hair morphs to a built figure and sets the texture variant on its armour parts.
 * One set of head weights is computed from the object's looks, helmet and hood, put on the head,
 * and then carried over to the hair through the hair morph map. Both steps share the current morph
 * controller: a search selects it and the apply functions act on it, so each search must come
 * directly before its apply. The armour pass is independent of the morphs.
 */
#include "game/figures/appearance/head_and_hair.h"

#include <cstdio>

#include "engine/anim/controller/ni_geom_morpher_controller.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/appearance/part_numbers.h"
#include "game/figures/catalogue/hair_morph_maps.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/textures/figure_node_helpers.h"
#include "game/state/table/game_object_table.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/scene/node_names.h"

namespace {

constexpr int kHoodUp = 2;
constexpr int kLastCatalogueRow = 249;
constexpr int kLastHairNumber = 25;

ObjectRef<NiGeomMorpherController> g_current;

void FindMorphers(NiAVObject* node) {
    if (node == nullptr) return;
    // Each hit overwrites the previous one and the walk does not stop, which is why the last
    // morpher in the tree stays.
    if (auto* morpher = NiDynamicCast<NiGeomMorpherController>(node->GetControllers())) g_current = morpher;
    if (auto* parent = NiDynamicCast<NiNode>(node)) {
        for (unsigned i = 0; i < parent->GetArrayCount(); ++i) FindMorphers(parent->GetChildAt(i));
    }
}

struct HelmetMorphs {
    int set = 0;
    std::array<int, 4> values{};
    int hairMode = 0;
    float hairWeight = 1.0f;
    int type = 0;
};

HelmetMorphs ReadHelmetMorphs(const ObjectLook& look, const MonsterLookRow& creature) {
    HelmetMorphs helmet;
    const int item = look.worn[kHelmetSlot].item;
    if (item == 0) return helmet;
    const WornItemRow row = GetWornItemRow(item);
    // The type is filled in before the morph set is tested, so a helmet without morphs still
    // reports its type while its values, mode and weight keep their defaults.
    helmet.type = row.helmetType;
    // A creature can name its own item column for the morph set, so the same helmet may shape
    // different creatures differently.
    helmet.set = creature.helmetMorphColumn != 0 ? GetWornItemColumn(item, creature.helmetMorphColumn)
                                                 : row.helmetMorphSet;
    if (helmet.set == 0) return helmet;
    for (int type = 0; type < 4; ++type) helmet.values[static_cast<std::size_t>(type)] = GetItemHeadValue(helmet.set, type);
    helmet.hairMode = GetItemHeadValue4(helmet.set);
    const int scale = GetItemHeadPercent(helmet.set);
    // The scale is a percentage: 40 gives 0.4. Zero or less means full weight, not none.
    helmet.hairWeight = scale > 0 ? 0.01f * static_cast<float>(scale) : 1.0f;
    return helmet;
}

void ApplyHair(NiAVObject* root, const GameObject& o, const ObjectLook& look, const MonsterLookRow& creature,
               const HelmetMorphs& helmet, bool hoodUp, const MorphWeights& weights) {
    const int row = Fig3CatalogueRow(o.nifModel);
    const int hair = look.hairStyle;
    // Fig3CatalogueRow gives 0 for models that are not fig3, so those end here, as do hair numbers
    // outside 1..25.
    if (row < 1 || row > kLastCatalogueRow || hair < 1 || hair > kLastHairNumber) return;
    char name[16];
    std::snprintf(name, sizeof(name), "Hair%d", hair);
    NiAVObject* node = FindObjectByName(root, name);
    // This test also makes the hair's morpher the current one, which ApplyMorphTargets at the end
    // relies on.
    if (node == nullptr || FindMorphController(node) == nullptr) return;
    HairMorphInputs inputs;
    inputs.hairFlag = creature.hairFlag;
    inputs.hoodUp = hoodUp;
    inputs.helmetMorphSet = helmet.set;
    inputs.helmetHairMode = helmet.hairMode;
    inputs.helmetType = helmet.type;
    inputs.wearsHelmet = look.worn[kHelmetSlot].item != 0;
    inputs.hairWeight = helmet.hairWeight;
    ApplyMorphTargets(ComputeHairMorphTargets(weights, GetHairMorphMap(row, hair), inputs));
}

}  // namespace

NiGeomMorpherController* FindMorphController(NiAVObject* node) {
    // Clearing first keeps a failed search from leaving the previous figure's controller selected.
    g_current = nullptr;
    FindMorphers(node);
    return g_current;
}

NiGeomMorpherController* CurrentMorphController() {
    return g_current;
}

void ApplyMorphTargets(const std::vector<std::pair<int, float>>& targets) {
    if (!g_current) return;
    bool first = true;
    for (const auto& [target, weight] : targets) {
        if (target < 0) continue;
        // The flag that starts from the base shape stays set until a target is accepted. If the
        // first one is refused, the next still starts afresh instead of adding to the old shape.
        if (g_current->AccumulateTarget(static_cast<unsigned>(target), weight, first)) first = false;
    }
    // With an empty list or no accepted target, the shape left by an earlier call would otherwise
    // remain.
    if (first) g_current->RestoreBaseVertices();
}

void ApplyMorphWeights(const MorphWeights& weights) {
    std::vector<std::pair<int, float>> targets;
    // Index 0 is skipped because it only collects the weights of unknown pairs.
    for (int i = 1; i < kHeadMorphWeights; ++i) {
        if (weights[static_cast<std::size_t>(i)] > kMorphThreshold) targets.emplace_back(i, weights[static_cast<std::size_t>(i)]);
    }
    ApplyMorphTargets(targets);
}

// Returns 0 when the figure has no root and 1 otherwise, even if no head or hair morpher was
// found.
int GameObjectApplyHeadAndHair(int object) {
    const GameObject& o = GetGameObject(object);
    NiAVObject* root = GetFigureRoot(o.figureId);
    if (root == nullptr) return 0;
    const ObjectLook& look = GetObjectLook(object);
    const MonsterLookRow creature = GetMonsterLookRow(o.monsterId);
    const HelmetMorphs helmet = ReadHelmetMorphs(look, creature);
    // A hood counts as raised only when a cloak is worn and the object's hood part is 2.
    const bool hoodUp = look.worn[kCloakSlotWorn].item != 0 && ObjectHoodPart(object) == kHoodUp;
    FaceMorphInputs face;
    face.model = o.nifModel;
    // The fifth slider comes from playerHairStyle, while the hair mesh itself is picked by the
    // look's hairStyle in ApplyHair.
    face.sliders = {o.playerAppearance[0], o.playerAppearance[1], o.playerAppearance[2], o.playerAppearance[3],
                    static_cast<int>(o.playerHairStyle)};
    face.sixthValue = o.appearanceNibble;
    face.helmetMorphSet = helmet.set;
    face.helmetValues = helmet.values;
    face.hoodUp = hoodUp;
    face.hoodValues = HoodMorphValues(o.nifModel);
    const MorphWeights weights = ComputeHeadMorphWeights(face);
    // The head is finished before the hair, because ApplyHair moves the shared current controller
    // to the hair node.
    if (NiAVObject* head = FindObjectByName(root, "Head1")) {
        if (FindMorphController(head) != nullptr) ApplyMorphWeights(weights);
    }
    ApplyHair(root, o, look, creature, helmet, hoodUp, weights);
    return 1;
}

void GameObjectApplyArmorParts(int object) {
    const GameObject& o = GetGameObject(object);
    NiAVObject* root = GetFigureRoot(o.figureId);
    if (root == nullptr) return;
    const MonsterLookRow creature = GetMonsterLookRow(o.monsterId);
    int variant = creature.textureVariant;
    if (GetObjectLook(object).alternateModel != 0) {
        // The alternate model needs a non-zero variant, so an empty column falls back to 1 and not
        // to the normal variant.
        variant = creature.alternateTextureVariant != 0 ? creature.alternateTextureVariant : 1;
    }
    struct ArmourPart {
        const char* format;
        int kind;
        bool shown;
    };
    // The head is always handled; a limb needs both a clear hidden flag on the object and the
    // creature's own bit for that part.
    const ArmourPart parts[] = {
        {"Head%d", kHeadPart, true},
        {"Legs%d", kLegsPart, o.hiddenParts[0] == 0 && creature.hasLegs},
        {"Boots%d", kBootsPart, o.hiddenParts[1] == 0 && creature.hasBoots},
        {"Arms%d", kArmsPart, o.hiddenParts[2] == 0 && creature.hasArms},
        {"Gloves%d", kGlovesPart, o.hiddenParts[3] == 0 && creature.hasGloves},
    };
    for (const ArmourPart& part : parts) {
        if (!part.shown) continue;
        char name[24];
        // The part number completes the node name, so legs number 3 look for "Legs3"; only the
        // part in use gets the variant.
        std::snprintf(name, sizeof(name), part.format, PartNumber(object, part.kind));
        SetMaterialPartFlag(FindObjectByName(root, name), variant);
    }
}
