/*
 * Builds keeps in the scene from piece templates and takes them down again. LoadKeepPieceModel
 * prepares the template of a piece type; CreateKeep claims a record and hangs its root in the
 * world; AddKeepPiece then copies a template under that root and stores the nodes that damage,
 * doors and distance showing need later. A record is in use while its root is set, and a piece
 * slot while its node is set, so resetting them is what frees them. Adding or removing a piece
 * sets the keep's changed flag, which AdvanceKeepAnimations answers.
 */
#include "game/world/keeps/keep_building.h"

#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/object/ni_class_info.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/world/animation/scene_animation.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_fittings.h"
#include "game/world/keeps/keep_materials.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/keeps/keep_scene.h"
#include "game/world/log_hooks.h"
#include "game/world/patches/nif_patches.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_nodes.h"
#include "util/text/file_names.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kHookpointNumbers = 31;
// Model order of the hookpoint prefixes.
constexpr const char* kHookpointSources[] = {"!hp_combatant_", "!hp_oil_", "!hp_large_siege_", "!hp_small_siege_",
                                             "!hp_amenity_"};
constexpr char kDistanceBuildPrefix[] = "!_distbld";

NiNode* FindNode(NiAVObject* tree, const char* name) { return NiDynamicCast<NiNode>(FindObjectByName(tree, name)); }

NiNode* NewNode(const char* name) {
    auto* node = new NiNode();
    node->SetName(name);
    return node;
}

// Hangs "_hookparent" under the model's "collisionswitch" with one "@hp_..."
// node per hookpoint of the hookpoints model (of the piece model without
// one).
void BuildHookpoints(NiNode* model, const char* modelName) {
    NiNode* collisionSwitch = FindNode(model, "collisionswitch");
    if (collisionSwitch == nullptr) return;
    NiNode* hookParent = NewNode("_hookparent");
    collisionSwitch->AddChild(hookParent);
    SetCollisionMode(hookParent, kCollideTriangles);
    char path[300];
    std::snprintf(path, sizeof path, "marchfall/nifs/%s_hookpoints.nif", modelName);
    NiObjectStream stream;
    // Without a readable hookpoints model the piece model itself is searched. source is a plain
    // pointer into what stream loaded, so stream has to live until the loops end.
    NiAVObject* source = model;
    if (stream.LoadFile(path) && stream.GetTopCount() > 0) {
        if (auto* hookpoints = NiDynamicCast<NiAVObject>(stream.GetTopObject(0))) source = hookpoints;
    }
    // World transforms are current only after an update, and the loops below compare the two trees
    // in world space.
    source->RunUpdate(0.0f, false);
    model->RunUpdate(0.0f, false);
    const NiXform parentWorld = hookParent->GetWorldTransform();
    for (const char* prefix : kHookpointSources) {
        for (int number = 1; number <= kHookpointNumbers; ++number) {
            char name[48];
            std::snprintf(name, sizeof name, "%s%02d", prefix, number);
            NiAVObject* hookpoint = FindObjectByName(source, name);
            // Numbers are expected without gaps: with 01, 02 and 04 in the model, the search stops
            // at 03 and 04 gets no marker.
            if (hookpoint == nullptr) break;
            // "!hp_oil_01" becomes "@hp_oil_01", so a search for the source name does not match
            // the marker.
            name[0] = '@';
            NiNode* marker = NewNode(name);
            const NiXform world = hookpoint->GetWorldTransform();
            // The difference of the two world positions serves as the local position, which holds
            // as long as "_hookparent" has no rotation or scale in world space.
            marker->SetTranslation(world.m_kTranslate.x - parentWorld.m_kTranslate.x,
                                   world.m_kTranslate.y - parentWorld.m_kTranslate.y,
                                   world.m_kTranslate.z - parentWorld.m_kTranslate.z);
            marker->m_localRotate = world.m_kRotate;
            hookParent->AddChild(marker);
            SetCollisionMode(marker, kCollideTriangles);
        }
    }
}

// Children of "shadowcaster" not named "!..." get the "!" prefix.
void MarkShadowCasterChildren(NiNode* model) {
    NiNode* caster = FindNode(model, "shadowcaster");
    if (caster == nullptr) return;
    for (uint32_t i = 0; i < caster->GetArrayCount(); ++i) {
        NiAVObject* child = caster->GetChildAt(i);
        if (child == nullptr || (child->GetName() != nullptr && child->GetName()[0] == '!')) continue;
        // FindDamageNodes looks for "!shadowcaster_damaged" and "!shadowcaster_undamaged", so a
        // child called "shadowcaster_damaged" can be found only after this renaming. A child
        // without a name becomes "!".
        const std::string name = std::string("!") + (child->GetName() != nullptr ? child->GetName() : "");
        child->SetName(name.c_str());
    }
}

// Goes from a tier to a piece type: the tier's entry holds one type number per level. The level is
// not checked here; AddKeepPiece limits it before calling.
const KeepPieceType* PieceTypeFor(int tier, int level) {
    KeepTables& tables = FrontierKeepTables();
    if (!AreFrontierKeepsLoaded() || tier < 1 || tier >= static_cast<int>(tables.tiers.size())) return nullptr;
    const int type = tables.tiers[static_cast<std::size_t>(tier)].levelPieceTypes[level];
    if (!IsKeepPieceTypeLoaded(type)) return nullptr;
    return &tables.pieceTypes[static_cast<std::size_t>(type)];
}

// A piece node about to be dropped leaves the collision groups first, which
// hold it without a reference of their own.
void LeaveCollision(KeepPiece& piece) {
    RemoveWorldCollidee(piece.node);
    piece.registered = 0;
}

// Empties a rebuilt slot's node, or counts a new piece.
void ClearPieceSlot(KeepRecord& record, KeepPiece& piece) {
    // A rebuild leaves pieceCount as it is, since the slot was counted when it was first filled.
    if (!piece.node) {
        ++record.pieceCount;
        return;
    }
    LeaveCollision(piece);
    piece.node->RemoveAllChildren();
    RefreshSceneObject(piece.node);
    DetachFromParent(piece.node);
    piece.node = nullptr;
    piece.shadowCaster = nullptr;
    piece.damagedShadowCaster = nullptr;
    piece.undamagedShadowCaster = nullptr;
}

// Stores pointers to the intact and damaged halves of the piece and starts it intact: the damaged
// visible part is hidden and its collision is off. ShowDamaged later switches these same pointers,
// so they must be looked up again after a rebuild.
void FindDamageNodes(KeepPiece& piece) {
    NiNode* node = piece.node;
    piece.shadowCaster = FindObjectByName(node, "shadowcaster");
    piece.damagedShadowCaster = FindObjectByName(piece.shadowCaster, "!shadowcaster_damaged");
    piece.undamagedShadowCaster = FindObjectByName(piece.shadowCaster, "!shadowcaster_undamaged");
    piece.visibleUndamaged = FindObjectByName(node, "!visible_undamaged");
    piece.visibleDamaged = FindObjectByName(node, "!visible_damaged");
    piece.collideeUndamaged = FindObjectByName(node, "!collidee_undamaged");
    piece.collideeDamaged = FindObjectByName(node, "!collidee_damaged");
    ShowKeepObject(piece.visibleDamaged, false);
    ShowKeepObject(piece.visibleUndamaged, true);
    SetCollisionMode(piece.collideeDamaged, kCollideNoTest);
    SetCollisionMode(piece.collideeUndamaged, kCollideTriangles);
    piece.crumbleAttach = FindNode(node, "E_attach_crumble_01");
}

void NameCollisionSwitch(NiNode* node, int keep, int piece) {
    NiAVObject* collisionSwitch = FindObjectByPrefix(node, "collisionswitch", 15);
    if (collisionSwitch == nullptr) return;
    char name[32];
    // Keep 3, piece 7 gives 3 * 100 + 7 + 30000 = 30307, hence "collisionswitch30307".
    std::snprintf(name, sizeof name, "collisionswitch%05d", keep * 100 + piece + 30000);
    collisionSwitch->SetName(name);
    collisionSwitch->RunUpdate(0.0f, false);
}

void SetupKeepPieceDoors(KeepRecord& record, KeepPiece& piece, int pieceIndex) {
    for (int i = 1; i < kKeepDoorSlots; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "door%03d", i);
        NiNode* door = FindNode(piece.node, name);
        // Stopping at the first missing number leaves no gap in the slots, which AdvanceDoors
        // relies on.
        if (door == nullptr) break;
        // Keep number 306 is 0x132, low byte 50 and high byte 1, so door 2 of piece 4 becomes
        // "door705010402".
        std::snprintf(name, sizeof name, "door7%03d%01d%02d%02d", record.keepNumber & 0xFF, (record.keepNumber >> 8) & 0xFF,
                      pieceIndex, i);
        door->SetName(name);
        piece.doors[i] = KeepDoor{door, kKeepDoorClosed, 0.0f, 1};
        PoseTreeAt(door, 0.0f);
    }
}

// The plug nodes of the tiers: plug 3 shown, plug 2 shown only without plug 3.
void SetupPlugTiers(KeepPiece& piece, bool hookpoints) {
    PrepareKeepTree(piece.node);
    NiAVObject* visible3 = FindObjectByName(piece.node, "!visible_PlugTier3");
    ShowKeepObject(visible3, true);
    SetCollisionMode(FindObjectByName(piece.node, "!collidee_PlugTier3"), kCollideTriangles);
    NiAVObject* visible2 = FindObjectByName(piece.node, "!visible_PlugTier2");
    ShowKeepObject(visible2, visible3 == nullptr);
    SetCollisionMode(FindObjectByName(piece.node, "!collidee_PlugTier2"),
                     visible3 == nullptr ? kCollideTriangles : kCollideNoTest);
    // A null hookParent makes SetPieceDamageState leave out its hookpoint collision step.
    piece.hookParent = hookpoints ? FindNode(piece.node, "_hookparent") : nullptr;
}

void PlaceKeepPiece(KeepRecord& record, KeepPiece& piece) {
    piece.node->m_localRotate.SetAxisAngle(piece.angle, piece.axisX, piece.axisY, piece.axisZ);
    piece.node->SetTranslation(piece.x, piece.y, piece.z);
    record.root->AddChild(piece.node);
    record.root->RunUpdate(0.0f, false);
    // Needs the update above for current world positions. The result lies along the world axes,
    // with the root's flip and heading already in it, while x, y and z are local to the root.
    const NiVec3 offset = KeepWorldPosition(piece.node) - KeepWorldPosition(record.root);
    piece.offsetX = offset.x;
    piece.offsetY = offset.y;
    piece.offsetZ = offset.z;
}

// Nodes named "!_distbld@<x>@<distance>" are shown only near the player;
// "!_" subtrees are not searched further.
void CollectDistanceBuilds(NiAVObject* object, KeepPiece& piece) {
    if (object == nullptr) return;
    const char* name = object->GetName();
    if (name != nullptr && std::strncmp(name, kDistanceBuildPrefix, sizeof kDistanceBuildPrefix - 1) == 0) {
        float unused = 0.0f;
        float distance = 0.0f;
        // The first number in the name is read and dropped. Once the list holds
        // kKeepDistanceBuilds entries, further nodes are left out and are not switched by
        // distance.
        if (ReadFadeNumbers(name, unused, distance) && piece.distanceBuild.size() < kKeepDistanceBuilds) {
            piece.distanceBuild.push_back(KeepDistanceBuild{distance, object});
        }
    }
    // The distance prefix starts with "!_" too, so the search also ends at a node that was just
    // collected.
    if (name != nullptr && std::strncmp(name, "!_", 2) == 0) return;
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (uint32_t i = 0; i < node->GetArrayCount(); ++i) CollectDistanceBuilds(node->GetChildAt(i), piece);
    }
}

void PlaceKeepRoot(KeepRecord& record, std::uint32_t originX, std::uint32_t originY) {
    NiNode* parent = WldGetWorldNodeAt(NiVec3{record.x, record.y, record.z}, nullptr, kCellObjectRoot);
    if (parent == nullptr) {
        // Resetting the record drops the new root and frees the slot; CreateKeep sees the missing
        // root and returns 0.
        record = KeepRecord{};
        return;
    }
    NiMat3x3 flip;
    flip.SetRotationX(kPi);
    NiMat3x3 turn;
    turn.SetRotationZ(static_cast<float>(record.heading) * kPi / 180.0f);
    record.root->m_localRotate = flip.Times(turn);
    // The record keeps world coordinates; just the root's translation is relative to the origin.
    // World x 530000 with origin 524288 places the root at 5712. The height is not shifted.
    record.root->SetTranslation(record.x - static_cast<float>(originX), record.y - static_cast<float>(originY),
                                record.z);
    parent->AddChild(record.root);
    record.root->RunUpdate(0.0f, false);
    parent->RunUpdate(0.0f, false);
}

}  // namespace

// Changes made to the template here carry over to the pieces, because AddKeepPiece copies it. The
// path buffer is reused for the height grid, so the model's name and patches must take the NIF
// path first.
bool LoadKeepPieceModel(KeepPieceType& type, const char* modelName, NhdGridTable& grids) {
    char path[300];
    std::snprintf(path, sizeof path, "marchfall/nifs/%s.nif", modelName);
    NiObjectStream stream;
    if (!stream.LoadFile(path) || stream.GetTopCount() == 0) return false;
    NiNode* model = NiDynamicCast<NiNode>(stream.GetTopObject(0));
    if (model == nullptr) return false;
    model->SetName(path);
    NiObjectNET::SetCloneNameMode(1);
    SetBaseFilterMode(model);
    ApplyNifPatches(path, model);
    type.model = model;
    std::snprintf(path, sizeof path, "marchfall/nifs/%s.nhd", modelName);
    int slot = -1;
    // The grid is optional: -1 marks a type without one, and the height and radius queries then
    // give 0.
    type.heightGrid = FileExists(path) && NhdLoad(grids, &slot, path) ? slot : -1;
    StripTexturingProperties(FindObjectByName(model, "door"));
    if (!type.noHookpoints) BuildHookpoints(model, modelName);
    MarkShadowCasterChildren(model);
    return true;
}

int CreateKeep(int realm, int keepNumber, std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t originX,
               std::uint32_t originY, int heading, int levelTier) {
    // A null root marks a free record. The search starts at kFirstKeep, which leaves 0 free to
    // mean failure.
    int keep = kFirstKeep;
    while (keep <= kLastKeep && GetKeepRecord(keep).root) ++keep;
    if (keep > kLastKeep) return 0;
    KeepRecord& record = GetKeepRecord(keep);
    record = KeepRecord{};
    record.keepNumber = static_cast<std::uint16_t>(keepNumber);
    char name[24];
    // Named after the record index, not after keepNumber.
    std::snprintf(name, sizeof name, "Castle%04d", keep);
    record.root = NewNode(name);
    record.levelTier = levelTier;
    if (levelTier < kKeepLowestLevelTier || levelTier > kKeepHighestLevelTier) {
        WorldDebugLog("CreateKeep: level tier %d of keep %d ignored\n", levelTier, keep);
        record.levelTier = kKeepLowestLevelTier;
    }
    record.realm = realm >= 1 && realm <= kKeepRealms ? realm : 1;
    record.x = static_cast<float>(x);
    record.y = static_cast<float>(y);
    record.z = static_cast<float>(z);
    record.heading = heading;
    record.root->RunUpdate(0.0f, false);
    PlaceKeepRoot(record, originX, originY);
    return record.root ? keep : 0;
}

int AddKeepPiece(int tier, int level, int keep, int piece, float x, float y, float z, float angle, int gameObject) {
    if (!IsKeepLoaded(keep)) return -1;
    if (piece < 0 || piece >= kKeepPieces || level < 0) return 0;
    level = level > kKeepMaxLevel ? kKeepMaxLevel : level;
    // The type is looked up before the old piece is cleared, so an unknown tier or an unloaded
    // type leaves the standing piece as it was.
    const KeepPieceType* type = PieceTypeFor(tier, level);
    if (type == nullptr) return 0;
    KeepRecord& record = GetKeepRecord(keep);
    KeepPiece& p = record.pieces[piece];
    ClearPieceSlot(record, p);
    // The saved fields outlive a rebuild: SavePieceState fills them from the old piece, and
    // CreatePieceRubble skins the rubble on the new one with the saved material row and slot.
    const std::int32_t savedType = p.savedType;
    const std::int32_t savedRow = p.savedMaterialRow;
    const std::int32_t savedSlot = p.savedMaterialSlot;
    const float savedTime = p.savedPieceTime;
    p = KeepPiece{};
    p.savedType = savedType;
    p.savedMaterialRow = savedRow;
    p.savedMaterialSlot = savedSlot;
    p.savedPieceTime = savedTime;
    p.level = level;
    p.objectId = gameObject;
    p.x = x;
    p.y = y;
    p.z = z;
    p.angle = angle;
    p.tier = tier;
    p.type = type->index;
    char name[64];
    std::snprintf(name, sizeof name, "Castle %d Piece %d Template %d", keep, piece, tier);
    p.node = NewNode(name);
    // The renaming, hiding and collision changes below act on this copy and leave the shared
    // template as it is.
    p.node->AddChild(static_cast<NiAVObject*>(type->model->Copy()));

    FindDamageNodes(p);
    NameCollisionSwitch(p.node, keep, piece);
    SetPieceClimbable(piece, keep, false);
    RefreshSceneObject(p.node);
    NiCollisionHelpers::CreateCollisionData(p.node);
    SetupKeepPieceDoors(record, p, piece);
    SetCollisionMode(p.node, kCollideTriangles);
    SetupPlugTiers(p, !type->noHookpoints);
    PlaceKeepPiece(record, p);
    RefreshSceneObject(p.node);
    CollectDistanceBuilds(p.node, p);
    // No keep materials are applied in this method; SetKeepRealmAndLevel and SetPieceDamageState
    // do that.
    record.changed = 1;
    return piece;
}

// Unlike a rebuild, removal also wipes the saved type, time and material fields.
void RemoveKeepPiece(int piece, int keep) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    if (p == nullptr) return;
    KeepRecord& record = GetKeepRecord(keep);
    LeaveCollision(*p);
    record.root->RemoveChild(p->node);
    *p = KeepPiece{};
    --record.pieceCount;
    record.changed = 1;
}

void RemoveKeep(int keep) {
    if (keep < 0 || keep >= kKeepRecordCount) return;
    KeepRecord& record = GetKeepRecord(keep);
    if (record.root) {
        // Pieces go first, because RemoveKeepPiece takes them off the record's root.
        for (int piece = 0; piece < kKeepPieces; ++piece) RemoveKeepPiece(piece, keep);
        DetachFromParent(record.root);
    }
    record = KeepRecord{};
}

int BuiltKeepCount() {
    int count = 0;
    for (int keep = kFirstKeep; keep <= kLastKeep; ++keep) count += IsKeepLoaded(keep) ? 1 : 0;
    return count;
}

void SetKeepRealmAndLevel(int realm, int keep, int levelTier) {
    if (!IsKeepLoaded(keep)) return;
    // The check comes before the realm is stored, so a bad tier leaves the keep unchanged, whereas
    // CreateKeep falls back to the lowest tier.
    if (levelTier < kKeepLowestLevelTier || levelTier > kKeepHighestLevelTier) {
        WorldDebugLog("SetKeepRealmAndLevel: level tier %d of keep %d ignored\n", levelTier, keep);
        return;
    }
    KeepRecord& record = GetKeepRecord(keep);
    record.realm = realm >= 1 && realm <= kKeepRealms ? realm : 1;
    record.levelTier = levelTier;
    for (KeepPiece& piece : record.pieces) {
        // Material rows count from 0 and realms from 1: realm 2 uses row 1.
        if (piece.node) ApplyKeepMaterials(levelTier, piece, record.realm - 1);
    }
    RefreshSceneObject(record.root);
}

// Has to be called before AddKeepPiece rebuilds the slot, since the rebuild resets the live type,
// time and material fields.
void SavePieceState(int piece, int keep) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    if (p == nullptr) return;
    p->savedType = p->type;
    p->savedPieceTime = p->pieceTime;
    p->savedMaterialRow = p->materialRow;
    p->savedMaterialSlot = p->materialSlot;
}

void MarkKeepChanged(int keep) {
    if (IsKeepLoaded(keep)) GetKeepRecord(keep).changed = 1;
}

// Moves just the roots: the pieces follow as children, and their stored offsets stay valid because
// they are relative to the root. A root at x 500 with dx 300 ends at 200.
void ShiftKeeps(float dx, float dy) {
    for (int keep = kFirstKeep; keep <= kLastKeep; ++keep) {
        NiNode* root = GetKeepRoot(keep);
        if (root == nullptr) continue;
        NiXform local = root->GetLocalTransform();
        root->SetTranslation(local.m_kTranslate.x - dx, local.m_kTranslate.y - dy, local.m_kTranslate.z);
        root->RunUpdate(0.0f, false);
    }
}
