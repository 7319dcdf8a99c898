/*
 * Holds a table of keeps with their components and mirrors it into 3D scenes through scene_. The
 * message handlers store new state in the table and touch a scene only if the keep has one, so a
 * keep far away stays up to date as plain data. BuildPendingKeeps, meant to be called over and
 * over, picks the nearest keep without a scene, and BuildKeepScene replays the stored state into a
 * new one. Unloading destroys the scene but keeps the record, which makes the keep pending again;
 * removal clears both. RegisterKeep loads the frontier data that component creation and door
 * changes require.
 */
#include "ui/windows/frontier/keep_list.h"

#include <cmath>
#include <cstdlib>

namespace {

// World units per step of a component offset: an offset of 2 lies 300 units from the keep's
// centre.
constexpr int kOffsetStep = 150;
// Objects are reseated in this wider range after a realm or level update or a scene build, and in
// the smaller one below after a single component is rebuilt.
constexpr float kRealmReseatRange = 3200.0f;
constexpr float kRebuildReseatRange = 1500.0f;
constexpr int kBuildEveryFrames = 3;
constexpr int kObjectNameSize = 48;

// Component flag bits of messages 108 and 109.
constexpr int kFlagBroken = 1;
constexpr int kFlagPiece = 2;
constexpr int kFlagTowerDestroyed = 4;

// Status byte bits of message 103.
constexpr int kStatusDamageMask = 0x0F;
constexpr int kStatusTowerDestroyed = 0x10;
constexpr int kStatusKeepHealth = 0x20;
constexpr int kStatusBroken = 0x40;
constexpr int kStatusPiece = 0x80;

// A keep of level 0 gives objects of level 38, one of level 4 gives 3 * 4 + 38 = 50.
int ObjectLevel(int keepLevel) { return 3 * keepLevel + 38; }

}  // namespace

KeepList::KeepList(KeepSceneCalls& scene) : scene_(scene) {}

int KeepList::FindKeepById(int keepId) const {
    // The search starts at 1 because slot 0 holds no keep, which leaves 0 free to mean "none".
    for (int slot = 1; slot < kKeepListSlots; ++slot)
        if (entries_[slot].inUse && entries_[slot].keepId == keepId) return slot;
    return 0;
}

KeepListEntry* KeepList::Find(int keepId) {
    const int slot = FindKeepById(keepId);
    return slot != 0 ? &entries_[slot] : nullptr;
}

void KeepList::RegisterKeep(const KeepRegistration& keep) {
    if (!scene_.FrontierDataLoaded()) scene_.LoadFrontierData();
    // A repeated registration changes nothing, not even realm or level; those change through
    // HandleKeepUpdate.
    if (Find(keep.keepId) != nullptr) return;
    int slot = 1;
    while (slot < kKeepListSlots && entries_[slot].inUse) ++slot;
    // With slots 1 to 127 taken, the new keep is dropped, and later messages for its id find no
    // entry.
    if (slot == kKeepListSlots) return;
    KeepListEntry& entry = entries_[slot];
    entry = KeepListEntry{};
    entry.keepId = static_cast<std::uint16_t>(keep.keepId);
    entry.x = keep.x;
    entry.y = keep.y;
    entry.heading = static_cast<std::uint16_t>(keep.heading);
    entry.realm = static_cast<std::uint8_t>(keep.realm);
    entry.level = keep.level;
    // The message carries no height, so z is the terrain height at the keep's position, cut to a
    // whole number.
    entry.z = static_cast<std::int32_t>(scene_.TerrainHeight(static_cast<float>(keep.x), static_cast<float>(keep.y)));
    // Cells are 8192 units wide, so x = 20000 falls in cell 2. UnloadKeepsInCell compares against
    // these stored numbers.
    entry.cellX = keep.x / kKeepCellSize;
    entry.cellY = keep.y / kKeepCellSize;
    entry.inUse = true;
    ++registered_;
}

// Stores the realm even while the keep is pending. The tier is not stored, since BuildKeepScene
// derives it again from the level. On a live scene the set piece flags are applied last, so they
// stand after the change to the whole scene.
void KeepList::SetKeepRealmAndTier(KeepListEntry& entry, int realm, int tier) {
    entry.realm = static_cast<std::uint8_t>(realm);
    if (entry.scene == 0) return;
    scene_.SetRealmAndTier(entry.scene, realm, tier);
    scene_.ClearHookpointMarkers(entry.scene);
    for (int i = 0; i < kKeepComponents; ++i)
        if (entry.components[i].inUse && entry.components[i].pieceFlag) scene_.ApplyPieceFlag(entry.scene, i, true);
}

void KeepList::ApplyKeepLevelToObjects(KeepListEntry& entry) {
    for (const KeepComponent& component : entry.components)
        if (component.gameObject != 0) scene_.SetObjectLevel(component.gameObject, ObjectLevel(entry.level));
}

void KeepList::HandleKeepUpdate(int keepId, int realm, int level) {
    KeepListEntry* entry = Find(keepId);
    if (entry == nullptr) return;
    SetKeepRealmAndTier(*entry, realm, KeepTierOfLevel(level));
    // The new level must be stored before the next call, which reads it from the entry to work out
    // the object level.
    entry->level = level;
    ApplyKeepLevelToObjects(*entry);
    if (entry->scene != 0)
        scene_.ReseatObjectsNear(static_cast<float>(entry->x), static_cast<float>(entry->y), kRealmReseatRange);
}

// Pieces leave collision and game objects go before the scene, because those calls still need its
// handle. Component data and door states stay in the entry, so setting scene to 0 makes the keep
// pending and ready for a full rebuild.
void KeepList::DestroyKeepSceneOf(KeepListEntry& entry) {
    if (entry.scene == 0) return;
    for (int i = 0; i < kKeepComponents; ++i) {
        KeepComponent& component = entry.components[i];
        if (component.inUse && scene_.PieceInCollision(entry.scene, i)) scene_.SetPieceInCollision(entry.scene, i, false);
        if (component.gameObject != 0) {
            scene_.RemoveObject(component.gameObject);
            component.gameObject = 0;
        }
    }
    scene_.DestroyScene(entry.scene);
    entry.scene = 0;
}

void KeepList::ClearKeepComponent(KeepComponent& component) {
    if (component.gameObject != 0) scene_.RemoveObject(component.gameObject);
    component = KeepComponent{};
}

void KeepList::ClearKeepEntry(KeepListEntry& entry) {
    // This test keeps registered_ right when RemoveAllKeeps passes in slots that are empty.
    if (!entry.inUse) return;
    DestroyKeepSceneOf(entry);
    for (KeepComponent& component : entry.components) ClearKeepComponent(component);
    entry = KeepListEntry{};
    --registered_;
}

void KeepList::HandleKeepRemove(int keepId) {
    if (KeepListEntry* entry = Find(keepId)) ClearKeepEntry(*entry);
}

// Byte i of the status describes component i; bytes past the 32nd are ignored, and
// HandleKeepComponentUpdate skips components not in use. Realm and level follow once the
// components are up to date.
void KeepList::HandleKeepFullStatus(int keepId, int realm, int level, const std::uint8_t* status, int count) {
    if (Find(keepId) == nullptr) return;
    for (int i = 0; i < count && i < kKeepComponents; ++i) {
        // For example 0x62 means damage state 2, health left as stored (0x20) and broken (0x40).
        // Without 0x20 the health becomes 100.
        const int byte = status[i];
        KeepComponentChange change;
        change.keepId = keepId;
        change.index = i;
        change.damageState = byte & kStatusDamageMask;
        change.health = (byte & kStatusKeepHealth) != 0 ? kKeepHealthUnchanged : 100;
        if ((byte & kStatusBroken) != 0) change.flags |= kFlagBroken;
        if ((byte & kStatusPiece) != 0) change.flags |= kFlagPiece;
        // The destroyed bit counts for tower ids alone, and its health of 0 overrides the value
        // chosen above.
        if ((byte & kStatusTowerDestroyed) != 0 && IsKeepTowerId(keepId)) {
            change.flags |= kFlagTowerDestroyed;
            change.health = 0;
        }
        HandleKeepComponentUpdate(change);
    }
    HandleKeepUpdate(keepId, realm, level);
}

float KeepList::SizeScale(int sizeCode) {
    const float base = scene_.PieceBaseScale();
    switch (sizeCode) {
        case 1: return base * 0.5f;
        case 2: return base;
        case 3: return base * 1.5f;
        // A size code outside 1 to 3 gives the piece a scale of 0.
        default: return 0.0f;
    }
}

// Puts one stored component into the live scene and does nothing while the keep is pending. It
// serves the first build as well as a rebuild after a changed damage state, so it must rely on the
// stored fields alone.
void KeepList::BuildKeepComponent(KeepListEntry& entry, int index) {
    KeepComponent& component = entry.components[index];
    if (entry.scene == 0 || !component.inUse) return;
    const float offsetX = static_cast<float>(component.offsetX * kOffsetStep);
    const float offsetY = static_cast<float>(component.offsetY * kOffsetStep);
    const float height = static_cast<float>(entry.z) * 2.0f;
    // A rebuild reuses the object the component already holds, so a second one is made only when
    // the handle is 0.
    if (component.gameObject == 0)
        component.gameObject = scene_.CreateComponentObject(component.objectId, static_cast<float>(entry.x),
                                                            static_cast<float>(entry.y), entry.keepId, index);
    scene_.AddPiece(entry.scene, index, component.pieceKind, component.damageState, offsetX, offsetY, height,
                    SizeScale(component.sizeCode), component.gameObject);
    scene_.ApplyDamageStage(entry.scene, index, component.damageStage, true);
    scene_.MarkChanged(entry.scene);
    scene_.ApplyPieceFlag(entry.scene, index, component.pieceFlag);
    // A stored door state other than 0 is applied as 1; doors at 0 need no call on a newly added
    // piece.
    for (int slot = 0; slot < kKeepDoorsPerComponent; ++slot)
        if (component.doorStates[slot] != 0) scene_.ApplyDoor(entry.scene, index, slot, 1);
    if (component.gameObject != 0) {
        char name[kObjectNameSize];
        KeepDisplayName(entry.keepId, name, sizeof name);
        // The X offset is subtracted and the Y offset added: a keep at 10000, 20000 with offsets 2
        // and 3 puts the object at 9700, 20450.
        scene_.PlaceObject(component.gameObject, static_cast<float>(entry.x) - offsetX,
                           static_cast<float>(entry.y) + offsetY, name, ObjectLevel(entry.level));
    }
}

// Fills the component whether or not the keep has a scene; while it is pending the build call
// returns at once and BuildKeepScene picks the data up later. Door states are not reset here, so
// those already received take part in the build.
void KeepList::HandleKeepComponentCreate(const KeepComponentCreation& message) {
    if (!scene_.FrontierDataLoaded()) return;
    KeepListEntry* entry = Find(message.keepId);
    if (entry == nullptr || message.index < 0 || message.index >= kKeepComponents) return;
    KeepComponent& component = entry->components[message.index];
    const bool tower = IsKeepTowerId(message.keepId);
    component.inUse = true;
    component.keepId = static_cast<std::uint16_t>(message.keepId);
    component.index = static_cast<std::uint16_t>(message.index);
    component.objectId = message.objectId;
    // Stored one higher than sent: kind 0 in the message becomes 1.
    component.pieceKind = static_cast<std::uint8_t>(message.pieceKind + 1);
    component.offsetX = static_cast<std::int8_t>(message.offsetX);
    component.offsetY = static_cast<std::int8_t>(message.offsetY);
    component.sizeCode = static_cast<std::uint8_t>(message.sizeCode);
    component.damageState = static_cast<std::uint8_t>(message.damageState);
    if (tower && (message.flags & kFlagTowerDestroyed) != 0) component.damageState = kKeepDamageDestroyed;
    component.health = static_cast<std::uint8_t>(message.health);
    component.broken = (message.flags & kFlagBroken) != 0;
    component.pieceFlag = (message.flags & kFlagPiece) != 0;
    // The damage stage is not part of the message; it follows from health, the broken flag and
    // whether this is a tower.
    component.damageStage = KeepDamageStage(component.health, component.broken, tower);
    BuildKeepComponent(*entry, message.index);
    // The object the build made stays in the table; the next build of the
    // component replaces the object of the same service id.
    component.gameObject = 0;
}

// Compares the message with the stored component and passes on just the differences. The order
// matters, since several steps still need the old stage, damage state or flag.
void KeepList::HandleKeepComponentUpdate(const KeepComponentChange& change) {
    KeepListEntry* entry = Find(change.keepId);
    if (entry == nullptr || change.index < 0 || change.index >= kKeepComponents) return;
    KeepComponent& component = entry->components[change.index];
    if (!component.inUse) return;
    const int scene = entry->scene;
    const int index = change.index;
    // A piece in collision is taken out while it changes and put back at the end, so a return
    // added in between would leave it out.
    const bool lifted = scene_.FrontierDataLoaded() && scene != 0 && scene_.PieceInCollision(scene, index);
    if (lifted) scene_.SetPieceInCollision(scene, index, false);

    const bool tower = IsKeepTowerId(change.keepId);
    if (change.health != kKeepHealthUnchanged) component.health = static_cast<std::uint8_t>(change.health);
    const int damageState =
        tower && (change.flags & kFlagTowerDestroyed) != 0 ? kKeepDamageDestroyed : change.damageState;
    const int stage = KeepDamageStage(component.health, (change.flags & kFlagBroken) != 0, tower);
    component.broken = (change.flags & kFlagBroken) != 0;
    const bool pieceFlag = (change.flags & kFlagPiece) != 0;

    // Settling happens on the change into stage 1, not on a repeat, so this must run before the
    // stored stage is replaced.
    if (stage != component.damageStage && stage == 1 && scene != 0) scene_.SettlePiece(scene, index);
    const bool rebuilt = damageState != component.damageState;
    if (rebuilt) {
        component.damageState = static_cast<std::uint8_t>(damageState);
        // The build reads the new damage state but still the old stage and piece flag; the two
        // blocks below then carry those over to their new values.
        BuildKeepComponent(*entry, index);
    }
    if (stage != component.damageStage) {
        component.damageStage = stage;
        if (scene != 0) scene_.ApplyDamageStage(scene, index, stage, false);
    }
    if (pieceFlag != component.pieceFlag) {
        component.pieceFlag = pieceFlag;
        if (scene != 0) scene_.ApplyPieceFlag(scene, index, pieceFlag);
    }
    if (rebuilt && scene != 0) {
        scene_.ReseatObjectsNear(static_cast<float>(entry->x), static_cast<float>(entry->y), kRebuildReseatRange);
        // The destruction plays when the state changes to destroyed, so a repeated message for a
        // destroyed piece does not start it again.
        if (damageState == kKeepDamageDestroyed) scene_.PlayDestruction(scene, index);
    }
    if (lifted) scene_.SetPieceInCollision(scene, index, true);
}

void KeepList::HandleKeepComponentRemove(int keepId, int index) {
    KeepListEntry* entry = Find(keepId);
    if (entry == nullptr || index < 0 || index >= kKeepComponents) return;
    KeepComponent& component = entry->components[index];
    if (!component.inUse) return;
    if (entry->scene != 0) {
        // Collision and piece are removed while the index still has its piece; clearing the record
        // afterwards also removes the game object and resets the doors.
        if (scene_.PieceInCollision(entry->scene, index)) scene_.SetPieceInCollision(entry->scene, index, false);
        scene_.RemovePiece(entry->scene, index);
    }
    ClearKeepComponent(component);
}

void KeepList::HandleKeepHookpoints(int keepId, int index, const std::uint8_t* hooks, int count) {
    KeepListEntry* entry = Find(keepId);
    if (entry == nullptr || index < 0 || index >= kKeepComponents || !entry->components[index].inUse) return;
    if (entry->scene == 0) return;
    // Clears the markers of the whole keep, not just this component, so a message with no hooks
    // leaves none showing. Hooks are not stored, and a pending keep ignores them.
    scene_.ClearHookpointMarkers(entry->scene);
    for (int i = 0; i < count; ++i) scene_.ShowHookpoint(entry->scene, index, hooks[i]);
}

void KeepList::SetKeepDoorState(std::uint32_t doorId, int state) {
    if (!scene_.FrontierDataLoaded()) return;
    KeepDoorAddress door;
    if (!DecodeKeepDoorId(doorId, &door)) return;
    if (door.component >= kKeepComponents || door.slot >= kKeepDoorsPerComponent) return;
    KeepListEntry* entry = Find(door.keepId);
    if (entry == nullptr) return;
    // Stored without asking whether the component is in use, so a door state that arrives before
    // its component is applied when that is built.
    entry->components[door.component].doorStates[door.slot] = state;
    if (entry->scene != 0) scene_.ApplyDoor(entry->scene, door.component, door.slot, state);
}

int KeepList::FindNearestPendingKeep() const {
    float playerX = 0.0f, playerY = 0.0f;
    scene_.PlayerPosition(&playerX, &playerY);
    int best = 0;
    float bestDistance = static_cast<float>(kKeepBuildRange);
    for (int slot = 1; slot < kKeepListSlots; ++slot) {
        const KeepListEntry& entry = entries_[slot];
        if (!entry.inUse || entry.scene != 0) continue;
        // Distance is the larger of the two axis gaps: 5000 along x and 9000 along y count as
        // 9000, within the range of 12288. A gap of exactly 12288 is too far, and on a tie the
        // lower slot wins.
        const float distance = std::fmax(std::fabs(playerX - static_cast<float>(entry.x)),
                                         std::fabs(playerY - static_cast<float>(entry.y)));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = slot;
        }
    }
    return best;
}

void KeepList::BuildKeepScene(KeepListEntry& entry) {
    const int tier = KeepTierOfLevel(entry.level);
    entry.scene = scene_.CreateScene(entry.realm, entry.keepId, static_cast<std::uint32_t>(entry.x),
                                     static_cast<std::uint32_t>(entry.y), static_cast<std::uint32_t>(entry.z),
                                     entry.heading, tier);
    if (entry.scene == 0) return;
    for (int i = 0; i < kKeepComponents; ++i) BuildKeepComponent(entry, i);
    // Realm and tier are set once the pieces exist, so that the stored piece flags can be applied
    // to them again.
    SetKeepRealmAndTier(entry, entry.realm, tier);
    scene_.ReseatObjectsNear(static_cast<float>(entry.x), static_cast<float>(entry.y), kRealmReseatRange);
    for (int i = 0; i < kKeepComponents; ++i)
        if (entry.components[i].inUse) scene_.SettlePiece(entry.scene, i);
}

// Meant to run once a frame. After a build, four calls just count and the fifth looks for the next
// keep; if none is in range the counter stays, so later calls look each time. A forced call skips
// the wait and builds up to five keeps. With no keep registered it returns before the animations
// advance.
void KeepList::BuildPendingKeeps(float seconds, bool forced) {
    if (registered_ == 0) return;
    if (frames_ > kBuildEveryFrames || forced) {
        const int turns = forced ? kKeepBuildsForced : 1;
        for (int turn = 0; turn < turns; ++turn) {
            const int slot = FindNearestPendingKeep();
            if (slot == 0) break;
            BuildKeepScene(entries_[slot]);
            frames_ = 0;
            // A keep whose scene cannot be made stays pending; the next
            // turn would only pick it again.
            if (entries_[slot].scene == 0) break;
        }
    } else {
        ++frames_;
    }
    if (seconds > 0.0f) scene_.AdvanceAnimations(seconds);
}

// The keeps stay registered and become pending, so BuildPendingKeeps makes their scenes again if
// the player is within range.
void KeepList::UnloadKeepsInCell(int cellX, int cellY) {
    for (int slot = 1; slot < kKeepListSlots; ++slot) {
        KeepListEntry& entry = entries_[slot];
        if (entry.inUse && entry.cellX == cellX && entry.cellY == cellY) DestroyKeepSceneOf(entry);
    }
}

void KeepList::ReleaseKeepScenes() {
    for (int slot = 1; slot < kKeepListSlots; ++slot) {
        if (entries_[slot].inUse) DestroyKeepSceneOf(entries_[slot]);
    }
}

void KeepList::RemoveAllKeeps() {
    for (int slot = 1; slot < kKeepListSlots; ++slot) ClearKeepEntry(entries_[slot]);
}
