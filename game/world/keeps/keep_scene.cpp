/*
 * Gives the keep code shared steps for hiding objects, preparing a tree for collision and drawing,
 * and placing sounds in the world.
 */
#include "game/world/keeps/keep_scene.h"

#include "engine/collision/library/ni_collision_helpers.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "sound/system/sound_system.h"

namespace {

constexpr float kKeepLodDistance = 10000000.0f;

}  // namespace

void ShowKeepObject(NiAVObject* object, bool show) {
    // Culled is the opposite of shown, hence the inversion.
    if (object != nullptr) object->SetAppCulled(!show);
}

void PrepareKeepTree(NiNode* node) {
    if (node == nullptr) return;
    NiCollisionHelpers::CreateCollisionData(node);
    for (uint32_t i = 0; i < node->GetArrayCount(); ++i) SetCollisionMode(node->GetChildAt(i), kCollideTriangles);
    SetLODRangeRecursive(node, true, kKeepLodDistance);
    ApplyNodeNameFlags(node, false, false, false, nullptr);
    SetCollisionModeRecursive(node);
}

// The object must not be null; PlayKeepSound checks before calling.
NiVec3 KeepWorldPosition(const NiAVObject* object) { return object->GetWorldTransform().m_kTranslate; }

void PlayKeepSound(int sound, const NiAVObject* piece) {
    if (piece == nullptr) return;
    const NiVec3 at = KeepWorldPosition(piece);
    PlaySoundIdAt(sound, at.x, at.y, at.z, 1.0f, false, 0);
}
