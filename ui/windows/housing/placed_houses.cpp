/*
 * Keeps a fixed table of placed houses and builds, changes and removes their scene trees.
 * PlaceHouse copies the model's interior or exterior under a new root, looks up the named nodes
 * that later calls work on, and hangs the root under the node the parent finder gives. The public
 * calls that take a slot go through Used, which turns a bad or empty slot into null. Many setters
 * only mark the house changed, and AdvanceHouseAnimations then refreshes it once on its next run.
 * The item, effect and parent lookups are replaceable function pointers shared by all the houses.
 */
#include "ui/windows/housing/placed_houses.h"

#include <algorithm>
#include <array>
#include <vector>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/core/light/ni_point_light.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/effects/effect_target_node.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/figures/textures/texture_targets.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/scene/node_names.h"
#include "game/world/tables/game_tables.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/zones/zone_cells.h"
#include "ui/windows/housing/house_tables.h"
#include "util/text/bounded_text.h"

namespace {

constexpr float kHalfTurn = 3.14f;
// This is 3.14 / 180, matching kHalfTurn, so 90 degrees becomes 1.57 radians.
constexpr float kDegreesToRadians = 0.017444445f;
constexpr float kHouseLodRange = 10000000.0f;
constexpr float kItemLift = 2.0f;
constexpr float kMarkerLift = 4.0f;
// Added to the house number in the collisionswitch name: house 12 gives 10012 outside and 20012
// inside. The two ranges stay apart only for house numbers below 10000.
constexpr int kExteriorSwitchBase = 10000;
constexpr int kInteriorSwitchBase = 20000;
constexpr int kMostAnimatedNodes = 20;
constexpr int kMostWindowGlows = 5;
// A light's name: five letters, then the number of its light definition.
constexpr int kLightNameLetters = 5;
constexpr float kDoorSwing = 90.0f;
constexpr int kHookKinds = 4;
constexpr int kHookPlaces = 6;
constexpr const char* kHookWords[kHookKinds] = {"Bpoint", "Tpoint", "Mpoint", "Vpoint"};
// First marker number of each hook word, in the order of kHookWords. The third Mpoint gets 9 + 2 =
// 11. Numbers stay distinct while a house has at most five Bpoints and four Tpoints.
constexpr int kHookOffsets[kHookKinds] = {0, 5, 9, 15};
// Indexed by HousePart, so the order must follow that enum.
constexpr const char* kPartNodes[] = {"roof", "material", "door", "supports", "shutters", "porchsupports"};

// One slot of the table; a non-null root is what marks it as used. The plain pointers lead into
// the tree under root and are not counted, so they are good only while root holds those nodes.
// What must survive being detached, such as the smoke, is kept in an ObjectRef.
struct PlacedHouse {
    ObjectRef<NiNode> root;
    // Made for interiors only; it stays null for an exterior, which is how PlaceHouseDecoration
    // turns exteriors away.
    ObjectRef<NiNode> decorationNode;
    // The plot as passed to PlaceHouse, without the offset. The root's own translation includes
    // the offset and is moved by ShiftHousePositions, so the two differ.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int model = 0;
    bool exterior = false;
    bool inCollision = false;
    bool lightsOn = false;
    bool hookPointsShown = false;
    // Set by changes that need a refresh and cleared by AdvanceHouseAnimations, so several changes
    // between two runs cost one refresh.
    bool changed = false;
    float interiorClock = 0.0f;
    float exteriorClock = 0.0f;
    int houseNumber = 0;
    NiAVObject* porch = nullptr;
    NiAVObject* banners = nullptr;
    NiAVObject* shields = nullptr;
    NiAVObject* porchCollision = nullptr;
    NiNode* smokePoint = nullptr;
    // Kept after the first lighting, so the same effect node is attached and detached as the
    // lights go on and off.
    ObjectRef<NiNode> smoke;
    std::vector<ObjectRef<NiPointLight>> lights;
    NiAVObject* door = nullptr;
    // The door's rotation as the model has it, taken at placement; both door positions are derived
    // from it.
    NiMat3x3 doorClosed;
    bool doorOpen = false;
    std::array<NiNode*, kGardenPoints> garden{};
    std::array<ObjectRef<NiNode>, kHouseDecorationSlots> decorations;
    std::array<NiAVObject*, kMostAnimatedNodes> animated{};
    int animatedCount = 0;
    // The window panes that glow while the lights are on: each pane's
    // texturing property and its glow texture.
    struct WindowGlow {
        NiTexturingProperty* property = nullptr;
        ObjectRef<NiTexture> texture;
    };
    std::array<WindowGlow, kMostWindowGlows> glows;
    int glowCount = 0;
};

// A copy of a model's subtree that keeps the node names the house code
// looks up.
NiAVObject* CopyNamed(const NiAVObject* source) {
    // The clone-name mode is shared by all copying, so the earlier value is put back afterwards;
    // otherwise later copies elsewhere would run in mode 1.
    const std::uint32_t mode = NiObjectNET::GetCloneNameMode();
    NiObjectNET::SetCloneNameMode(1);
    auto* copy = static_cast<NiAVObject*>(source->Copy());
    NiObjectNET::SetCloneNameMode(mode);
    return copy;
}

NiNode* CellRootAt(const NiVec3& position) { return WldGetWorldNodeAt(position, nullptr, kCellObjectRoot); }

// Indexed directly by slot number, so entry 0 stays empty.
std::array<PlacedHouse, kPlacedHouseSlots> gSlots;
int gPlacedCount = 0;
// These three are called without a null check. The setters keep that possible by turning null back
// into the defaults given here.
HouseParentFinder gParentFinder = CellRootAt;
HouseItemModelSource gItemModels = ItemCatalogGetNif;
HouseEffectSource gEffects = GetEffectTargetNode;

// The bounds test comes before the table is read, so any integer may be passed. The pointer stays
// usable until the slot is cleared.
PlacedHouse* Used(int slot) {
    if (slot < 1 || slot >= kPlacedHouseSlots || gSlots[static_cast<std::size_t>(slot)].root == nullptr) return nullptr;
    return &gSlots[static_cast<std::size_t>(slot)];
}

NiNode* FindNode(NiAVObject* under, const char* name) {
    return under != nullptr ? NiDynamicCast<NiNode>(FindObjectByName(under, name)) : nullptr;
}

void SetShown(NiAVObject* object, bool shown) {
    if (object != nullptr) object->SetAppCulled(!shown);
}

// Null is accepted so that a lookup result can be passed straight in when a model lacks the node.
// Names are cut to fit 64 bytes.
void Rename(NiAVObject* object, const char* format, int number) {
    if (object == nullptr) return;
    char name[64];
    FormatBounded(name, sizeof name, format, number);
    object->SetName(name);
}

void Rename(NiAVObject* object, const char* format, int first, int second) {
    if (object == nullptr) return;
    char name[64];
    FormatBounded(name, sizeof name, format, first, second);
    object->SetName(name);
}

// The garden point number of a model's "GPoint%d" name, or -1.
int GardenPointOfName(const char* name) {
    if (name == nullptr || strncasecmp(name, "GPoint", 6) != 0 || name[6] == '\0') return -1;
    // A leading zero is accepted only for "GPoint0" itself, so "GPoint7" reads 7 but "GPoint07" is
    // refused and no point has two spellings.
    if (name[6] == '0' && name[7] != '\0') return -1;
    int number = 0;
    for (const char* c = name + 6; *c != '\0'; ++c) {
        // Testing the number before it grows keeps it from overflowing: at most 255 * 10 + 9 =
        // 2559 is reached. "GPoint255" reads 255, while "GPoint256" leaves the loop as 256 and is
        // refused below.
        if (*c < '0' || *c > '9' || number >= kGardenPoints) return -1;
        number = number * 10 + (*c - '0');
    }
    return number < kGardenPoints ? number : -1;
}

// One walk over the tree finds every garden point (the first of a number,
// depth first, as a search by name would) and renames it.
void CollectGardenPoints(PlacedHouse& house, NiAVObject* object) {
    NiNode* node = NiDynamicCast<NiNode>(object);
    if (node == nullptr) return;
    const int point = GardenPointOfName(node->GetName());
    if (point >= 0 && house.garden[static_cast<std::size_t>(point)] == nullptr) {
        house.garden[static_cast<std::size_t>(point)] = node;
        // The house number makes the name distinct between houses: point 7 of house 12 becomes
        // "GPoint0012007". Later calls use the garden array, not the old name.
        Rename(node, "GPoint%04d%03d", house.houseNumber, point);
    }
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) CollectGardenPoints(house, node->GetChildAt(i));
}

// Collects depth first the nodes whose names begin with "anim", in lower case, and stops at
// twenty. The search goes on below a match, so nested ones are taken too. Empty child slots arrive
// as null and are skipped.
void CollectAnimatedNodes(PlacedHouse& house, NiAVObject* object) {
    if (object == nullptr || house.animatedCount >= kMostAnimatedNodes) return;
    const char* name = object->GetName();
    if (name != nullptr && std::strncmp(name, "anim", 4) == 0) {
        house.animated[static_cast<std::size_t>(house.animatedCount++)] = object;
    }
    if (NiNode* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) CollectAnimatedNodes(house, node->GetChildAt(i));
    }
}

// Depth first under "windows": every pane whose texturing property has a
// glow map, at most five.
void CollectWindowGlows(PlacedHouse& house, NiAVObject* object) {
    if (object == nullptr || house.glowCount == kMostWindowGlows) return;
    auto* property = static_cast<NiTexturingProperty*>(object->FindProperty(NiProperty::TEXTURING));
    NiTextureSlot* glow = property != nullptr ? property->GetMap(NiTexturingProperty::GLOW_INDEX) : nullptr;
    if (glow != nullptr && glow->GetTexture() != nullptr) {
        // The house takes its own reference to the texture, because SetHouseLights removes the
        // glow map and needs the texture again to put it back.
        house.glows[static_cast<std::size_t>(house.glowCount++)] = {property, glow->GetTexture()};
    }
    if (NiNode* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) CollectWindowGlows(house, node->GetChildAt(i));
    }
}

// Needs the model copy already under root. A part the model lacks stays null, and the setters skip
// it.
void SetUpExterior(PlacedHouse& house) {
    CollectGardenPoints(house, house.root);
    CollectWindowGlows(house, FindObjectByName(house.root, "windows"));
    house.porch = FindObjectByName(house.root, "porch");
    house.porchCollision = FindObjectByName(house.root, "porchcollision");
    house.smokePoint = FindNode(house.root, "SmokePoint01");
}

// The definition number in a light's name, or -1.
int LightNumberOfName(const char* name) {
    // The name must be longer than the five letters: "light" gives -1 and "light0012" gives 12.
    // What the five letters are is not tested.
    if (name == nullptr || std::strlen(name) <= static_cast<std::size_t>(kLightNameLetters)) return -1;
    int number = 0;
    for (const char* c = name + kLightNameLetters; *c != '\0'; ++c) {
        // A number above 9999 takes no further digit, so the result is at most 99999 and cannot
        // overflow.
        if (*c < '0' || *c > '9' || number > 9999) return -1;
        number = number * 10 + (*c - '0');
    }
    return number;
}

// A point light under every child of "lights" that names a light
// definition, lighting the whole house.
void AddInteriorLights(PlacedHouse& house) {
    NiNode* holder = FindNode(house.root, "lights");
    for (std::uint32_t i = 0; holder != nullptr && i < holder->GetArrayCount(); ++i) {
        NiNode* place = NiDynamicCast<NiNode>(holder->GetChildAt(i));
        const int number = place != nullptr ? LightNumberOfName(place->GetName()) : -1;
        const LightDefinition* definition = number >= 0 ? GetLightDefinition(number) : nullptr;
        // Children that are not nodes, carry no number or have no definition are passed over, so
        // the number of lights can be smaller than the number of children.
        if (definition == nullptr) continue;
        ObjectRef<NiPointLight> light = MakeDefinitionLight(*definition);
        place->AddChild(light);
        // The light hangs under its place for position, but names the root as affected so that it
        // reaches the whole interior. RemoveInteriorLights undoes both links.
        light->AddAffectedNode(house.root);
        house.lights.push_back(light);
    }
}

// Must run before ClearSlot, which empties the list walked here. Cutting the link to the affected
// root and detaching each light undoes what AddInteriorLights set up.
void RemoveInteriorLights(PlacedHouse& house) {
    for (ObjectRef<NiPointLight>& light : house.lights) {
        light->ClearAffectedNodes();
        if (NiNode* parent = light->GetParent()) parent->RemoveChild(light);
    }
    house.lights.clear();
}

// The world position of a node of the house: its offset from the root, turned
// with the root, added to the plot. Scene transforms are shifted by the world
// origin and are only current after the next refresh, so they are not used.
NiVec3 WorldPositionOf(const PlacedHouse& house, const NiAVObject* node) {
    NiVec3 offset(0.0f, 0.0f, 0.0f);
    for (const NiAVObject* n = node; n != nullptr && n != house.root.Get(); n = n->GetParent()) {
        // Each step carries the offset from a node's space to its parent's: scale, turn, then
        // move. The loop stops below the root, whose translation holds the shift. With heading 0,
        // scale 1 and plot (100, 200, 0), an offset of (1, 2, 3) ends near (101, 198, -3), since
        // the root is turned over about x.
        offset = n->m_localRotate.Apply(offset * n->m_fLocalScale) + n->m_localTranslate;
    }
    return NiVec3(house.x, house.y, house.z) + house.root->m_localRotate.Apply(offset * house.root->m_fLocalScale);
}

// Properties and effects changed below the root reach the drawing.
void RefreshHouse(PlacedHouse& house, float time) {
    house.root->RunUpdate(time, true);
    house.root->RefreshPropertyState();
    house.root->RefreshEffectState();
}

void SetTint(NiAVObject* node, int tint) {
    if (node != nullptr) TintNodeMaterial(node, WldGetTintColor(tint), true);
}

// Finds "collisionswitch" by its model name, so it must run before PlaceHouse renames that node.
void SetUpInterior(PlacedHouse& house) {
    SetShown(FindObjectByName(house.root, "Floors"), false);
    SetShown(FindObjectByName(house.root, "Walls"), false);
    house.decorationNode = new NiNode();
    if (NiNode* holder = FindNode(house.root, "collisionswitch")) holder->AddChild(house.decorationNode);
    CollectAnimatedNodes(house, house.root);
}

// Writing a fresh PlacedHouse drops the slot's references and resets its flags, clocks and
// pointers together. It does not detach the root from its parent or touch gPlacedCount;
// RemoveHouse does both.
PlacedHouse& ClearSlot(int slot) {
    PlacedHouse& house = gSlots[static_cast<std::size_t>(slot)];
    house = PlacedHouse{};
    return house;
}

// Wraps a copy of the item's model in a new node that carries the position and heading, leaving
// the source model itself unmoved. It answers null for item 0 or below, or when no model is found.
// The new node has no parent; the caller has to hang it in the scene.
NiNode* ItemNode(int item, float x, float y, float z, int heading) {
    NiNode* model = item > 0 ? gItemModels(item) : nullptr;
    if (model == nullptr) return nullptr;
    auto* node = new NiNode();
    node->SetTranslation(x, y, z);
    node->m_localRotate.SetRotationZ(static_cast<float>(heading) * kDegreesToRadians);
    node->SetName(model->GetName());
    // The part wanted is "collisionswitch", then "item", and the whole model when it has neither.
    NiAVObject* part = FindObjectByName(model, "collisionswitch");
    if (part == nullptr) part = FindObjectByName(model, "item");
    if (part == nullptr) part = model;
    node->AddChild(CopyNamed(part));
    // The copied part may itself be the "collisionswitch"; a new name keeps it from being taken
    // for the house's node of that name.
    if (NiAVObject* inner = FindObjectByName(node, "collisionswitch")) inner->SetName("old-collisionswitch");
    return node;
}

void DetachChildrenExceptMarkers(NiNode* point) {
    // Runs from the last index down, so a removal cannot disturb the indexes still to be visited.
    // Nameless children are removed too; only names beginning with "GMarker" stay.
    for (std::uint32_t i = point->GetArrayCount(); i-- > 0;) {
        NiAVObject* child = point->GetChildAt(i);
        const char* name = child != nullptr ? child->GetName() : nullptr;
        if (child != nullptr && (name == nullptr || std::strncmp(name, "GMarker", 7) != 0)) point->RemoveChildAt(i);
    }
}

}  // namespace

void SetHouseParentFinder(HouseParentFinder finder) { gParentFinder = finder != nullptr ? finder : CellRootAt; }

void SetHouseItemModelSource(HouseItemModelSource source) {
    gItemModels = source != nullptr ? source : ItemCatalogGetNif;
}

void SetHouseEffectSource(HouseEffectSource source) { gEffects = source != nullptr ? source : GetEffectTargetNode; }

// The order matters: the model copy goes in first, then the named parts are looked up, then shared
// names such as "collisionswitch" are replaced by numbered ones. The house is hung in the world
// last, so a position without a parent node can still be undone completely.
int PlaceHouse(int model, int houseNumber, int exterior, float x, float y, float z, float offsetX, float offsetY,
               int heading) {
    int slot = 1;
    while (slot < kPlacedHouseSlots && gSlots[static_cast<std::size_t>(slot)].root != nullptr) ++slot;
    if (slot >= kPlacedHouseSlots) return 0;
    PlacedHouse& house = ClearSlot(slot);
    house.root = new NiNode();
    house.root->SetTranslation(x + offsetX, y + offsetY, z);
    // The plot is stored without the offset, because distances and floor heights are worked out
    // from world positions.
    house.x = x;
    house.y = y;
    house.z = z;
    Rename(house.root, "House%04d", slot);
    house.model = model;
    house.houseNumber = houseNumber;
    house.exterior = exterior != 0;
    // An unknown model, or one lacking the wanted side, still takes a slot: the house is then a
    // root without a model, and the lookups below find nothing.
    if (const HouseModel* found = FindHouseModel(model)) {
        NiNode* scene = house.exterior ? found->exterior : found->interior;
        if (scene != nullptr) house.root->AddChild(CopyNamed(scene));
    }
    SetLODRangeRecursive(house.root, false, kHouseLodRange);
    house.banners = FindObjectByName(house.root, "banners");
    house.shields = FindObjectByName(house.root, "shields");
    if (house.exterior) {
        SetUpExterior(house);
    } else {
        SetUpInterior(house);
    }
    const int switchNumber = houseNumber + (house.exterior ? kExteriorSwitchBase : kInteriorSwitchBase);
    Rename(FindObjectByName(house.root, "collisionswitch"), "collisionswitch%05d 0", switchNumber);
    house.door = FindObjectByName(house.root, "action001");
    // The digits after "door" tell the sides apart: house 12 has "door900000012" outside and
    // "door910000012" inside.
    Rename(house.door, house.exterior ? "door90%07d" : "door91%07d", houseNumber);
    if (house.door != nullptr) house.doorClosed = house.door->m_localRotate;
    if (!house.exterior) AddInteriorLights(house);
    NiNode* parent = gParentFinder(NiVec3(x, y, z));
    if (parent == nullptr) {
        // The house is not counted yet, so giving up must free the slot without lowering
        // gPlacedCount.
        RemoveInteriorLights(house);
        ClearSlot(slot);
        return 0;
    }
    NiMat3x3 turn;
    turn.SetRotationZ(static_cast<float>(heading) * kDegreesToRadians);
    NiMat3x3 flip;
    flip.SetRotationX(kHalfTurn);
    // The product is the half turn about x times the heading about z. WorldPositionOf applies this
    // same root rotation, so both follow a change made here.
    house.root->m_localRotate = flip.Times(turn);
    // Into the slot a removed house left, so that the world node does not
    // grow with every house placed as the player walks.
    parent->AddChild(house.root, true);
    ++gPlacedCount;
    return slot;
}

// The lights are undone and the root detached while the slot still holds them; ClearSlot then
// drops the references. Clearing first would leave the root in the scene with no slot pointing to
// it.
void RemoveHouse(int slot) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr) return;
    RemoveInteriorLights(*house);
    if (NiNode* parent = house->root->GetParent()) parent->RemoveChild(house->root);
    ClearSlot(slot);
    --gPlacedCount;
}

void RemoveAllPlacedHouses() {
    for (int slot = 1; slot < kPlacedHouseSlots; ++slot) RemoveHouse(slot);
}

int PlacedHouseCount() { return gPlacedCount; }

bool IsHouseSlotUsed(int slot) { return Used(slot) != nullptr; }

NiNode* GetHouseNode(int slot) {
    PlacedHouse* house = Used(slot);
    return house != nullptr ? house->root.Get() : nullptr;
}

float GetHouseDistance(int slot, float x, float y) {
    const PlacedHouse* house = Used(slot);
    if (house == nullptr) return -1.0f;
    return std::max(std::fabs(x - house->x), std::fabs(y - house->y));
}

// Only answers what is due; the caller records the outcome with SetHouseFlag, otherwise the same
// answer comes again. A house counts as far only when both axes are at least 1600 away, so 2000 by
// 100 is still near.
int GetHouseCollisionChange(int slot, float x, float y) {
    const PlacedHouse* house = Used(slot);
    if (house == nullptr) return kHouseCollisionKeep;
    const bool far = std::fabs(x - house->x) >= kHouseFarDistance && std::fabs(y - house->y) >= kHouseFarDistance;
    if (house->inCollision && far) return kHouseCollisionRemove;
    if (!house->inCollision && !far) return kHouseCollisionAdd;
    return kHouseCollisionKeep;
}

void SetHouseFlag(int slot, int value) {
    if (PlacedHouse* house = Used(slot)) house->inCollision = value != 0;
}

int GetHouseFlag(int slot) {
    const PlacedHouse* house = Used(slot);
    return house != nullptr && house->inCollision ? 1 : 0;
}

// Moves just the roots, against the shift. The stored plots stay in world coordinates, so
// distances and floor lookups do not change.
void ShiftHousePositions(float dx, float dy) {
    for (int slot = 1; slot < kPlacedHouseSlots; ++slot) {
        if (PlacedHouse* house = Used(slot)) {
            house->root->m_localTranslate.x -= dx;
            house->root->m_localTranslate.y -= dy;
        }
    }
}

void AdvanceHouseAnimations(float dt) {
    for (int slot = 1; slot < kPlacedHouseSlots; ++slot) {
        PlacedHouse* house = Used(slot);
        if (house == nullptr) continue;
        house->interiorClock += dt;
        house->exteriorClock += dt;
        // The whole-tree refresh comes before the animated nodes are updated, and the flag is
        // cleared so that an unchanged house skips it next time.
        if (house->changed) {
            RefreshHouse(*house, house->interiorClock);
            house->changed = false;
        }
        if (house->exterior) {
            // An exterior advances only its smoke point each run, not the whole tree; an interior
            // advances only its collected "anim" nodes.
            if (house->smokePoint != nullptr) house->smokePoint->RunUpdate(house->exteriorClock, true);
            continue;
        }
        for (int i = 0; i < house->animatedCount; ++i) {
            house->animated[static_cast<std::size_t>(i)]->RunUpdate(house->interiorClock, true);
        }
    }
}

void MarkHouseChanged(int slot) {
    if (PlacedHouse* house = Used(slot)) house->changed = true;
}

int ClampHousePartVariant(int part, int variant) {
    // A variant out of range falls back to 0 and not to the nearest one: roof variant 3 shows 0,
    // while door variant 3 is kept.
    const int highest = part == kHousePartRoof || part == kHousePartMaterial ? 2 : 9;
    return variant < 0 || variant > highest ? 0 : variant;
}

int HousePartTextureNumber(int model, int part, int variant) {
    const HouseModel* found = FindHouseModel(model);
    if (found == nullptr || part < kHousePartRoof || part > kHousePartPorchSupports) return 0;
    // Supports, shutters and porch supports share trimBase. With a roofBase of 40, roof variant 2
    // gives texture 42 and variant 5 gives 40.
    const int base = part == kHousePartRoof       ? found->roofBase
                     : part == kHousePartMaterial ? found->materialBase
                     : part == kHousePartDoor     ? found->doorBase
                                                  : found->trimBase;
    return base + ClampHousePartVariant(part, variant);
}

void SetHousePartTexture(int slot, int part, int variant) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr) return;
    const int number = HousePartTextureNumber(house->model, part, variant);
    const auto& textures = CurrentHousingTables().textures;
    // This also guards kPartNodes below: a part outside the enum has number 0 and returns here,
    // before it is used as an index.
    if (number < 1 || static_cast<std::size_t>(number) >= textures.size()) return;
    NiSourceTexture* texture = textures[static_cast<std::size_t>(number)].texture;
    NiAVObject* node = FindObjectByName(house->root, kPartNodes[part]);
    if (texture == nullptr || node == nullptr) return;
    auto* property = static_cast<NiTexturingProperty*>(node->FindProperty(NiProperty::TEXTURING));
    if (property == nullptr) {
        property = new NiTexturingProperty();
        node->AddProperty(property);
    }
    // The changed flag is not set here; a caller that wants the house refreshed uses
    // MarkHouseChanged.
    property->SetBaseTexture(texture);
}

void SetHousePorch(int slot, bool shown, int colour) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr) return;
    // The tint is applied only when the porch is to be seen; hiding it leaves the tent's colour as
    // it was.
    if (shown && house->porch != nullptr) SetTint(FindObjectByName(house->porch, "Tent"), colour);
    SetShown(house->porch, shown);
    SetShown(house->porchCollision, shown);
    house->changed = true;
}

void SetHouseBannersShown(int slot, bool shown) {
    if (PlacedHouse* house = Used(slot)) SetShown(house->banners, shown);
}

void SetHouseShieldsShown(int slot, bool shown) {
    if (PlacedHouse* house = Used(slot)) SetShown(house->shields, shown);
}

void SetHouseLights(int slot, bool on) {
    PlacedHouse* house = Used(slot);
    // Asking for the state already held stops here, so the smoke is not attached twice and no
    // refresh is spent.
    if (house == nullptr || house->lightsOn == on) return;
    house->lightsOn = on;
    for (int i = 0; i < house->glowCount; ++i) {
        const PlacedHouse::WindowGlow& glow = house->glows[static_cast<std::size_t>(i)];
        // Each switch-on makes a new texture slot around the kept texture; switching off sets the
        // map to null.
        glow.property->SetMap4(on ? new NiTextureSlot(glow.texture, 0) : nullptr);
    }
    const HouseModel* model = FindHouseModel(house->model);
    // The effect is asked for at the first switch-on of a model that has a chimney effect. If the
    // source answers null, the next switch-on asks again.
    if (on && house->smoke == nullptr && model != nullptr && model->chimneyEffect != 0) {
        house->smoke = gEffects(model->chimneyEffect);
    }
    if (house->smoke != nullptr && house->smokePoint != nullptr) {
        if (on) {
            house->smokePoint->AddChild(house->smoke);
        } else {
            house->smokePoint->RemoveChild(house->smoke);
        }
    }
    // Refreshes at once instead of setting the changed flag, so the glow and smoke do not wait for
    // AdvanceHouseAnimations.
    RefreshHouse(*house, house->interiorClock);
}

bool AreHouseLightsOn(int slot) {
    const PlacedHouse* house = Used(slot);
    return house != nullptr && house->lightsOn;
}

void SetHouseEmblems(int slot, int kind, int colour, int emblem) {
    PlacedHouse* house = Used(slot);
    const HouseModel* model = house != nullptr ? FindHouseModel(house->model) : nullptr;
    // An unused slot and an unknown model both end here, because the model is looked up only for a
    // used slot.
    if (model == nullptr) return;
    if (house->banners != nullptr) {
        ApplyEmblemTexture(FindObjectByName(house->banners, "emblem"), kind, colour, model->bannerPattern, emblem, 0);
    }
    if (house->shields != nullptr) {
        ApplyEmblemTexture(FindObjectByName(house->shields, "emblem"), kind, colour, model->shieldPattern, emblem, 0);
    }
    house->changed = true;
}

void SetHouseCarpet(int slot, int floor, bool shown, int colour) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr || floor < 0 || floor > 3) return;
    char name[16];
    // Floors count from 0 but the carpet nodes from 1, so floor 0 is "carpet001" and floor 3 is
    // "carpet004".
    FormatBounded(name, sizeof name, "carpet%03d", floor + 1);
    NiAVObject* carpet = FindObjectByName(house->root, name);
    SetShown(carpet, shown);
    SetTint(carpet, colour);
    house->changed = true;
}

int HouseLightCount(int slot) {
    const PlacedHouse* house = Used(slot);
    return house != nullptr ? static_cast<int>(house->lights.size()) : 0;
}

void SetHouseDoorOpen(int slot, bool open) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr || house->door == nullptr || house->doorOpen == open) return;
    house->doorOpen = open;
    NiMat3x3 swing;
    swing.SetRotationZ(kDoorSwing * kDegreesToRadians);
    // Both positions start from the stored closed rotation and not from the current one, so
    // repeated opening and closing adds up no rounding error.
    house->door->m_localRotate = open ? house->doorClosed.Times(swing) : house->doorClosed;
    house->changed = true;
}

bool IsHouseDoorOpen(int slot) {
    const PlacedHouse* house = Used(slot);
    return house != nullptr && house->doorOpen;
}

bool PlaceGardenItem(int slot, int point, int item, int heading, bool flat) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr || point < 0 || point >= kGardenPoints) return false;
    NiNode* garden = house->garden[static_cast<std::size_t>(point)];
    if (garden == nullptr) return false;
    // The old item goes before the new model is looked up, so an item without a model leaves the
    // point without an item and answers false.
    DetachChildrenExceptMarkers(garden);
    // With flat set, the floor height is read at the plot; otherwise at the garden point's own
    // world position.
    const NiVec3 ground = flat ? NiVec3(house->x, house->y, house->z) : WorldPositionOf(*house, garden);
    const float floor = GetFloorHeight(ground.x, ground.y, ground.z, false);
    const float height = floor + house->z + garden->m_localTranslate.z;
    NiNode* node = ItemNode(item, 0.0f, 0.0f, height, heading);
    if (node == nullptr) return false;
    garden->AddChild(node);
    char marker[32];
    FormatBounded(marker, sizeof marker, "GMarker%04d%03d", house->houseNumber, point);
    SetShown(FindObjectByName(garden, marker), false);
    house->changed = true;
    return true;
}

void ClearGardenPoint(int slot, int point) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr || point < 0 || point >= kGardenPoints) return;
    if (NiNode* garden = house->garden[static_cast<std::size_t>(point)]) DetachChildrenExceptMarkers(garden);
}

void ShowGardenMarkers(int slot, bool show) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr) return;
    for (int p = 0; p < kGardenPoints; ++p) {
        NiNode* garden = house->garden[static_cast<std::size_t>(p)];
        if (garden == nullptr) continue;
        char name[32];
        FormatBounded(name, sizeof name, "GMarker%04d%03d", house->houseNumber, p);
        NiAVObject* marker = FindObjectByName(garden, name);
        // Hiding takes the marker out of the tree instead of culling it, so the next showing
        // builds a new one.
        if (!show) {
            if (marker != nullptr && marker->GetParent() != nullptr) marker->GetParent()->RemoveChild(marker);
            continue;
        }
        // A point that already has its marker or holds an item is passed over, so showing twice
        // adds nothing.
        if (marker != nullptr || garden->GetChildCount() != 0) continue;
        const NiVec3 ground = WorldPositionOf(*house, garden);
        const float height = GetFloorHeight(ground.x, ground.y, ground.z, false) + house->z + kMarkerLift;
        if (NiNode* added = ItemNode(kGardenMarkerItem, 0.0f, 0.0f, height, 0)) {
            // The marker name replaces the item model's name. The lookup above and
            // DetachChildrenExceptMarkers both recognise a marker by it.
            added->SetName(name);
            garden->AddChild(added);
        }
    }
    house->changed = true;
}

void GetGardenPointStates(int slot, std::int32_t (&out)[kGardenPoints]) {
    const PlacedHouse* house = Used(slot);
    for (int p = 0; p < kGardenPoints; ++p) {
        out[p] = house != nullptr && house->garden[static_cast<std::size_t>(p)] != nullptr ? 2 : 0;
    }
}

int PlaceHouseDecoration(int slot, bool floor, int plane, int item, float x, float y, int heading, float tilt,
                         int scalePercent) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr || house->decorationNode == nullptr) return 0;
    // Searches from the top down: the first decoration gets 105, the next 104, and a freed higher
    // index is taken again first. Reaching 0 means that all 105 are in use.
    int index = kHouseDecorationSlots - 1;
    while (index >= 1 && house->decorations[static_cast<std::size_t>(index)] != nullptr) --index;
    if (index < 1) return 0;
    const char* word = floor ? "Floorplane" : "Wallplane";
    char name[48];
    FormatBounded(name, sizeof name, "X%s%d", word, plane);
    NiNode* working = FindNode(house->decorationNode, name);
    // The first decoration on a plane makes an "X" node with the plane's translation and rotation,
    // but not its scale. Later ones on that plane find it by name and share it.
    if (working == nullptr) {
        FormatBounded(name, sizeof name, "%s%d", word, plane);
        NiAVObject* source = FindObjectByName(house->root, name);
        if (source == nullptr) return 0;
        working = new NiNode();
        FormatBounded(name, sizeof name, "X%s%d", word, plane);
        working->SetName(name);
        working->m_localTranslate = source->m_localTranslate;
        working->m_localRotate = source->m_localRotate;
        house->decorationNode->AddChild(working);
    }
    NiNode* node = ItemNode(item, x, y, kItemLift, heading);
    if (node == nullptr) return 0;
    NiMat3x3 tiltTurn;
    tiltTurn.SetRotationX(tilt * kDegreesToRadians);
    // The tilt about x is multiplied after the heading about z; swapping the two would change how
    // a turned item leans.
    node->m_localRotate = node->m_localRotate.Times(tiltTurn);
    // The scale is a percentage, with 0 and 1 both read as 100: 50 gives 0.5, while 0 gives 1.0.
    node->m_fLocalScale = static_cast<float>(scalePercent == 0 || scalePercent == 1 ? 100 : scalePercent) * 0.01f;
    Rename(node, floor ? "FloorDec%04d%03d" : "WallDec%04d%03d", house->houseNumber, index);
    working->AddChild(node);
    house->decorations[static_cast<std::size_t>(index)] = node;
    house->changed = true;
    return index;
}

void RemoveHouseDecoration(int slot, int index) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr || index < 1 || index >= kHouseDecorationSlots) return;
    ObjectRef<NiNode>& decoration = house->decorations[static_cast<std::size_t>(index)];
    // The table's reference keeps the node alive while it is detached. Setting it to null
    // afterwards lets go of it and frees the index for PlaceHouseDecoration; an index already
    // empty passes through unharmed.
    if (decoration != nullptr && decoration->GetParent() != nullptr) decoration->GetParent()->RemoveChild(decoration);
    decoration = nullptr;
}

void ShowHookPoints(int slot, int mode) {
    PlacedHouse* house = Used(slot);
    if (house == nullptr) return;
    const bool show = mode == 1 || (mode == 2 && !house->hookPointsShown);
    house->hookPointsShown = show;
    for (int kind = 0; kind < kHookKinds; ++kind) {
        for (int place = 0; place < kHookPlaces; ++place) {
            char name[16];
            FormatBounded(name, sizeof name, "%s%03d", kHookWords[kind], place + 1);
            NiNode* hook = FindNode(house->root, name);
            if (hook == nullptr) continue;
            // The hook is emptied on every call, whatever the mode, so showing twice leaves one
            // marker and not two. Anything else hanging on the hook goes as well.
            hook->RemoveAllChildren();
            if (!show) continue;
            NiNode* marker = ItemNode(kGardenMarkerItem, 0.0f, 0.0f, 0.0f, 0);
            if (marker == nullptr) continue;
            // The third Mpoint of house 12 becomes "IHookPoint001211": four digits for the house,
            // two for the hook.
            Rename(marker, "IHookPoint%04d%02d", house->houseNumber, kHookOffsets[kind] + place);
            hook->AddChild(marker);
        }
    }
}
