/*
 * Works the doors, ladders and hookpoint markers of pieces that are already loaded, and builds
 * nodes from catalogue items. The door, ladder and marker calls do nothing when
 * FindLoadedKeepPiece has no piece for them. A marker is built by MakeKeepItemNode, hung under a
 * hookpoint node found by name, and taken off by removing that node's children. The piece's
 * markersShown flag links showing with clearing, since ClearKeepHookpointMarkers visits only
 * pieces that have it set.
 */
#include "game/world/keeps/keep_fittings.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "engine/collision/library/ni_collision_helpers.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/keeps/keep_scene.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"

namespace {

constexpr int kDoorOpenSound = 1596;
constexpr int kHookpointKinds = 5;
// Five kinds of 32 numbers each give 159, the last code whose kind still indexes the prefix and
// colour arrays.
constexpr int kLastHookpointCode = (kHookpointKinds << 5) - 1;
constexpr int kMarkerNumbers = 20;
constexpr int kMarkerItem = 544;
constexpr const char* kHookpointPrefixes[kHookpointKinds] = {"@hp_combatant_", "@hp_amenity_", "@hp_small_siege_",
                                                              "@hp_large_siege_", "@hp_oil_"};
constexpr std::uint32_t kHookpointColours[kHookpointKinds] = {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF80u, 0xFF00FF00u,
                                                              0xFFFFFF00u};
// "!scl" ladder names: 25 characters, the level tier + 1 at 21, the realm
// letter at 23 (1-based).
constexpr std::size_t kLadderNameLength = 25;
constexpr char kRealmLetters[] = {'a', 'm', 'h'};

// The number is padded to two digits, so kind 1 and number 4 look for "@hp_amenity_04"; the result
// is null when no such object exists or it is not a node.
NiNode* HookpointNode(KeepPiece& piece, int kind, int number) {
    char name[48];
    std::snprintf(name, sizeof name, "%s%02d", kHookpointPrefixes[kind], number);
    return NiDynamicCast<NiNode>(FindObjectByName(piece.node, name));
}

}  // namespace

void SetKeepDoorState(int door, int keep, int piece, int state) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    if (p == nullptr || door < 1 || door >= kKeepDoorSlots || p->doors[door].inUse == 0) return;
    KeepDoor& entry = p->doors[door];
    if (state == 1) {
        entry.state = kKeepDoorOpening;
        entry.time = 0.0f;
        PlayKeepSound(kDoorOpenSound, entry.node);
    } else {
        entry.state = kKeepDoorClosing;
    }
}

const char* SetPieceClimbable(int piece, int keep, bool on) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    if (p == nullptr) return nullptr;
    const KeepRecord& record = GetKeepRecord(keep);
    // Level tier 0 matches the digit '1', tier 3 the digit '4'.
    const char tierDigit = static_cast<char>('1' + record.levelTier);
    // Realms 1..3 give 'a', 'm' and 'h'; any other value falls back to 'a', which keeps the index
    // inside the array.
    const char realmLetter = kRealmLetters[record.realm >= 1 && record.realm <= 3 ? record.realm - 1 : 0];
    ForEachKeepObject(p->node, [&](NiAVObject* object) {
        const char* name = object->GetName();
        // The exact length check keeps the reads at 20 and 22 below inside the name.
        if (name == nullptr || std::strncmp(name, "!scl", 4) != 0 || std::strlen(name) != kLadderNameLength) return;
        // Ladders of other tiers or realms are hidden in the same pass, so a call after a tier or
        // realm change also takes away the old ladder.
        ShowKeepObject(object, on && name[20] == tierDigit && name[22] == realmLetter);
    });
    NiAVObject* climb = FindObjectByPrefix(p->node, "sclimb", 6);
    if (climb == nullptr) return nullptr;
    SetCollisionMode(climb, on ? kCollideTriangles : kCollideNoTest);
    return climb->GetName();
}

void SetHookpointMarker(int keep, int piece, int code, bool show) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    const int kind = (code >> 5) & 7;
    const int number = code & 31;
    // After this test kind is at most 4, so the array lookups below hold. Code 36 gives kind 1 and
    // number 4.
    if (p == nullptr || code < 0 || code > kLastHookpointCode) return;
    NiNode* hookpoint = HookpointNode(*p, kind, number);
    if (hookpoint == nullptr) return;
    p->markersShown = 1;
    if (!show) {
        hookpoint->RemoveAllChildren();
        return;
    }
    NiNode* marker = MakeKeepItemNode(kMarkerItem, 0.0f, 0.0f, 0.0f, 0.0f);
    if (marker == nullptr) return;
    ApplyFigureShader(marker, kHookpointColours[kind]);
    char name[32];
    // Keep 3, piece 7, kind 1 and number 4 give "KHookPoint0003070104".
    std::snprintf(name, sizeof name, "KHookPoint%04d%02d%02d%02d", keep, piece, kind, number);
    marker->SetName(name);
    hookpoint->AddChild(marker);
    ApplyNodeNameFlags(marker, false, false, false, nullptr);
    SetCollisionModeRecursive(marker);
    RefreshSceneObject(hookpoint);
}

void ClearPieceHookpointMarkers(int piece, int keep) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    if (p == nullptr) return;
    for (int kind = 0; kind < kHookpointKinds; ++kind) {
        for (int number = 0; number < kMarkerNumbers; ++number) {
            if (NiNode* hookpoint = HookpointNode(*p, kind, number)) hookpoint->RemoveAllChildren();
        }
    }
    p->markersShown = 0;
}

void ClearKeepHookpointMarkers(int keep) {
    if (!IsKeepLoaded(keep)) return;
    for (int piece = 0; piece < kKeepPieces; ++piece) {
        if (GetKeepRecord(keep).pieces[piece].markersShown != 0) ClearPieceHookpointMarkers(piece, keep);
    }
}

NiNode* MakeKeepItemNode(int item, float x, float y, float z, float heading) {
    NiNode* model = ItemCatalogGetNif(item);
    if (model == nullptr) return nullptr;
    auto* holder = new NiNode();
    holder->SetName(model->GetName());
    holder->m_localRotate.SetRotationZ(heading * std::numbers::pi_v<float> / 180.0f);
    if (NiAVObject* ground = FindObjectByName(model, "GROUND")) {
        const NiXform local = ground->GetLocalTransform();
        // The sign is dropped: a GROUND node at z -12 or at 12 raises the holder by 12.
        z += std::fabs(local.m_kTranslate.z);
        holder->m_localRotate = holder->m_localRotate.Times(local.m_kRotate);
    }
    holder->SetTranslation(x, y, z);
    NiAVObject* source = FindObjectByName(model, "collisionswitch");
    if (source == nullptr) source = FindObjectByName(model, "item");
    if (source == nullptr) source = model;
    // A scene object has one parent, so a copy is attached and the catalogue's model keeps its own
    // tree.
    holder->AddChild(static_cast<NiAVObject*>(source->Copy()));
    RefreshSceneObject(holder);
    NiCollisionHelpers::CreateCollisionData(holder);
    return holder;
}
