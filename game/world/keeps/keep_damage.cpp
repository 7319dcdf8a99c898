/*
 * Switches a piece between its intact and damaged halves and runs crumble or rubble effects on it.
 * SetPieceDamageState handles a change of state on a standing piece; CreatePieceRubble adds rubble
 * skinned with the material row and slot saved earlier. Both go through StartCrumbleEffect, after
 * which AdvanceCrumble plays the effect and calls RemoveCrumbleEffect when its time is up.
 */
#include "game/world/keeps/keep_damage.h"

#include "engine/collision/library/ni_collision_helpers.h"
#include "game/figures/effects/effect_target_node.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_materials.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/keeps/keep_scene.h"
#include "game/world/log_hooks.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"

namespace {

constexpr int kCrumbleSound = 1597;
constexpr float kCrumbleMinimumAge = 5.0f;
constexpr float kCrumbleDuration = 7.0f;
constexpr float kRubbleDuration = 10.0f;
constexpr int kRubbleEffects = 3;

const KeepPieceType* TypeOf(const KeepPiece& piece) {
    KeepTables& tables = FrontierKeepTables();
    if (piece.type < 1 || piece.type >= static_cast<int>(tables.pieceTypes.size())) return nullptr;
    return &tables.pieceTypes[static_cast<std::size_t>(piece.type)];
}

void RemoveNamedChild(NiNode* node, const char* name) {
    DetachFromParent(FindObjectByName(node, name));
}

void PrepareRubbleEffect(NiNode* effect) {
    NiCollisionHelpers::CreateCollisionData(effect);
    SetCollisionMode(effect, kCollideNoTest);
    // PrepareCrumbleAttach later searches the attach node for "collidee" by name, and the effect
    // hangs below that node, so the effect's own one is taken out first.
    RemoveNamedChild(effect, "collidee");
    RemoveNamedChild(effect, "rubble_pile");
}

// Collision for the attach node: everything off but the "collidee" subtree
// and its chain up to the attach node.
void PrepareCrumbleAttach(NiNode* attach) {
    NiCollisionHelpers::CreateCollisionData(attach);
    ForEachKeepObject(attach, [](NiAVObject* object) { SetCollisionMode(object, kCollideNoTest); });
    SetCollisionMode(attach, kCollideTriangles);
    NiAVObject* collidee = FindObjectByName(attach, "collidee");
    if (collidee == nullptr) return;
    // Hidden from view, yet its collision is switched on in the next step.
    ShowKeepObject(collidee, false);
    ForEachKeepObject(collidee, [](NiAVObject* object) { SetCollisionMode(object, kCollideTriangles); });
    for (NiNode* up = collidee->GetParent(); up != nullptr && up != attach; up = up->GetParent()) {
        SetCollisionMode(up, kCollideTriangles);
    }
}

// The caller must have checked crumbleAttach. Setting both the time and crumbleDone to 0 makes
// AdvanceCrumble play the effect from its start.
void StartCrumbleEffect(KeepPiece& piece, NiNode* effect, float duration) {
    piece.crumbleEffect = effect;
    PrepareRubbleEffect(effect);
    piece.crumbleTime = 0.0f;
    piece.crumbleDuration = duration;
    piece.crumbleDone = 0;
    piece.crumbleAttach->AddChild(effect);
}

void ShowDamaged(KeepPiece& piece, bool damaged) {
    SetCollisionMode(piece.collideeDamaged, damaged ? kCollideTriangles : kCollideNoTest);
    SetCollisionMode(piece.collideeUndamaged, damaged ? kCollideNoTest : kCollideTriangles);
    ShowKeepObject(piece.visibleDamaged, damaged);
    ShowKeepObject(piece.visibleUndamaged, !damaged);
    ShowKeepObject(piece.damagedShadowCaster, damaged);
    ShowKeepObject(piece.undamagedShadowCaster, !damaged);
}

}  // namespace

// Also works with no effect running. crumbleDone = 1 stops AdvanceCrumble; the damage state and
// the half on show stay as they are.
void RemoveCrumbleEffect(KeepPiece& piece) {
    if (piece.crumbleEffect && piece.crumbleAttach) piece.crumbleAttach->RemoveChild(piece.crumbleEffect);
    piece.crumbleEffect = nullptr;
    piece.crumbleTime = 0.0f;
    piece.crumbleDone = 1;
}

void SetPieceDamageState(int piece, int keep, int state, int force) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    if (p == nullptr) return;
    if (state < kKeepIntact || state > kKeepMaxDamageState) {
        WorldDebugLog("SetPieceDamageState: damage state %d of keep %d piece %d ignored\n", state, keep, piece);
        return;
    }
    if (state == p->damageState && force == 0) return;
    bool changed = false;
    bool crumbleStarted = false;
    if (state == kKeepDestroyed) {
        ShowDamaged(*p, true);
        changed = true;
        const KeepPieceType* type = TypeOf(*p);
        // pieceTime grows from the build on, so a piece reported destroyed at 2 s shows its
        // damaged half without effect or sound.
        if (type != nullptr && type->crumbleEffect != 0 && p->crumbleAttach && p->pieceTime > kCrumbleMinimumAge) {
            if (ObjectRef<NiNode> effect = GetEffectTargetNode(type->crumbleEffect)) {
                StartCrumbleEffect(*p, effect, kCrumbleDuration);
                crumbleStarted = true;
                PlayKeepSound(kCrumbleSound, p->node);
            }
        }
    } else if (p->damageState == kKeepDestroyed || force != 0) {
        // Runs on leaving the destroyed state or when forced. An unforced change between two
        // lesser states skips it and just applies the materials again.
        ShowDamaged(*p, false);
        RemoveCrumbleEffect(*p);
        changed = true;
    }
    if (changed) {
        PrepareKeepTree(p->node);
        if (p->hookParent) {
            SetCollisionMode(p->hookParent, kCollideTriangles);
            SetCollisionModeRecursive(p->hookParent);
        }
        // Comes after the tree and hookpoint passes, so its narrower collision settings are the
        // last ones made.
        if (crumbleStarted) PrepareCrumbleAttach(p->crumbleAttach);
        RefreshSceneObject(p->node);
    }
    // Stored only now, because the branches above compare against the old state.
    p->damageState = state;
    const KeepRecord& record = GetKeepRecord(keep);
    ApplyKeepMaterials(record.levelTier, *p, record.realm - 1);
}

void CreatePieceRubble(int keep, int piece) {
    KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    const KeepPieceType* type = p != nullptr ? TypeOf(*p) : nullptr;
    // The first entry decides: {0, 5, 6} creates nothing, while {5, 0, 6} combines two effects.
    if (type == nullptr || type->rubbleEffects[0] == 0 || !p->crumbleAttach) return;
    ObjectRef<NiNode> effect = new NiNode();
    for (int i = 0; i < kRubbleEffects; ++i) {
        if (type->rubbleEffects[i] == 0) continue;
        if (ObjectRef<NiNode> rubble = GetEffectTargetNode(type->rubbleEffects[i])) effect->AddChild(rubble);
    }
    StartCrumbleEffect(*p, effect, kRubbleDuration);
    // Set directly, without ShowDamaged. A later unforced call with the destroyed state then
    // returns at once, and one with a lesser state removes the rubble.
    p->damageState = kKeepDestroyed;
    StripTexturingProperties(effect);
    MatchKeepMaterials(effect, *p, p->savedMaterialRow, p->savedMaterialSlot);
    effect->SetName("@BLKMT");
    effect->RefreshPropertyState();
    PlayKeepSound(kCrumbleSound, p->node);
}
