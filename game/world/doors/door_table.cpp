/*
 * Keeps a fixed table of doors and animations and advances it each frame, posing the matching
 * scene nodes. AddDoor fills a slot from a collected node, UpdateDoors moves its clock by kind,
 * and the setters at the end find the node again by owner and id, so no scene pointers are held
 * between frames. Owner marks close an owner to further door entries until RemoveDoors or
 * ClearDoors lifts them. Scenery trees take a separate path: each gets a game object, which must
 * be removed before its slot is forgotten.
 */
#include "game/world/doors/door_table.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/scene/ni_node.h"
#include "game/state/player/player_position.h"
#include "game/state/table/game_object_table.h"
#include "game/world/animation/scene_animation.h"
#include "game/world/doors/door_names.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "sound/system/sound_system.h"

namespace {

constexpr float kDoorFramesPerSecond = 15.0f;
constexpr float kStateFramesPerSecond = 30.0f;
constexpr float kTreeObjectDrop = 512.0f;
constexpr std::uint16_t kTreeObjectSize = 1024;
// Indexed by DoorState, so the order has to follow that enum.
constexpr const char* kStateChildren[] = {"Closed", "Opening", "Open", "Closing"};

// A nonzero mark makes AddDoor refuse doors and animations of that owner. An entry is free when
// inUse is 0, a tree slot when objectId is 0.
struct Doors {
    std::array<DoorEntry, kDoorEntries> entries{};
    std::array<std::int16_t, kDoorOwners> ownerMarks{};
    std::array<TreeObject, kTreeObjects> trees{};
};

// Built on first use and kept in one place: ClearDoors assigns new contents but does not move the
// table.
Doors& State() {
    static const auto doors = std::make_unique<Doors>();
    return *doors;
}

bool IsOwner(int owner) { return owner >= 0 && owner < kDoorOwners; }

bool IsDoorKind(int kind) { return kind == kPlainDoor || kind == kStateDoor; }

// Other world kinds have no owner nodes here, so there the collision and state setters find
// nothing to change.
NiNode* OwnerNode(int owner) {
    switch (WorldKind()) {
        case kCityWorld: return WldCityGetTileRoot(owner);
        case kSkyCityWorld: return WldSkyCityGetPlacementNode(owner);
        default: return nullptr;
    }
}

NiAVObject* DoorNode(int owner, const char* prefix, int id) {
    NiNode* root = OwnerNode(owner);
    if (root == nullptr) {
        return nullptr;
    }
    char name[24];
    // The id is padded to nine digits: "door" and 42 give "door000000042", the 13-character form
    // that ParseDoorName reads as a whole id. With these four-letter prefixes even a negative id
    // fits the buffer.
    std::snprintf(name, sizeof(name), "%s%09d", prefix, id);
    return FindObjectByName(root, name);
}

// Straight-line distance in three dimensions, cut to whole units for the comparison with the
// entry's distance.
int PlayerDistance(const DoorEntry& entry) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    GetPlayerPosition(x, y, z);
    return static_cast<int>(std::sqrt((entry.x - x) * (entry.x - x) + (entry.y - y) * (entry.y - y) +
                                      (entry.z - z) * (entry.z - z)));
}

void FinishPlainDoor(DoorEntry& entry, float time) {
    entry.time = time;
    // Motion 0 makes UpdatePlainDoor skip the entry from the next frame on. Collision is turned on
    // at either end, because closing may have switched it off.
    entry.motion = 0;
    StopDoorSound(entry);
    SetDoorCollision(entry.owner, "door", entry.id, true);
}

// Without a middle frame, opening plays forward and closing plays the same frames backward. With
// one, both play forward: 30 frames with middle 15 open from 0 to 1.0 s, close from 1.0 to 2.0 s,
// and then the time goes back to 0.
void UpdatePlainDoor(DoorEntry& entry, float seconds) {
    if (entry.motion == 0) {
        return;
    }
    float end = static_cast<float>(entry.frames) / kDoorFramesPerSecond;
    const bool opening = entry.motion > 0;
    if (opening) {
        entry.time += seconds;
        if (entry.middleFrame != 0) {
            end = static_cast<float>(entry.middleFrame) / kDoorFramesPerSecond;
        }
    } else {
        entry.time += entry.middleFrame != 0 ? seconds : -seconds;
    }
    if (entry.time > end) {
        // A closing that ran forward past its last frame rests at 0, where the next opening
        // starts; the other cases rest at the end they reached.
        FinishPlainDoor(entry, !opening && entry.middleFrame != 0 ? 0.0f : end);
    } else if (entry.time < 0.0f) {
        FinishPlainDoor(entry, 0.0f);
    } else {
        // A closing door is not tested for collision unless alwaysCollide is set; an opening one
        // is.
        SetDoorCollision(entry.owner, "door", entry.id, opening || entry.alwaysCollide != 0);
    }
    // Posed after the clamping above, so the last pose shown is the resting one and not an
    // overshoot.
    SetDoorAnimTime(entry.owner, "door", entry.id, entry.time);
}

// Ends a state door's moving state when its frames have played.
void SettleStateDoor(DoorEntry& entry, int frames, DoorState next) {
    // With 45 frames the state lasts 1.5 s. The new state starts at time 0, which is also the time
    // posed below in that case.
    if (entry.time > static_cast<float>(frames) / kStateFramesPerSecond) {
        entry.motion = next;
        entry.time = 0.0f;
        SetDoorStateNode(entry.owner, "door", entry.id, next);
    }
    SetDoorAnimTime(entry.owner, "door", entry.id, entry.time);
}

void UpdateStateDoor(DoorEntry& entry, float seconds) {
    entry.time += seconds;
    switch (entry.motion) {
        case kDoorOpening: SettleStateDoor(entry, entry.openingFrames, kDoorOpen); break;
        case kDoorClosing: SettleStateDoor(entry, entry.closingFrames, kDoorClosed); break;
        default:
            // The resting states loop on with their own clock and are posed just near the player.
            // The moving states above are posed at any distance.
            if (PlayerDistance(entry) < entry.distance) {
                SetDoorAnimTime(entry.owner, "door", entry.id, entry.time);
            }
            break;
    }
}

void UpdateAnimation(DoorEntry& entry, float seconds) {
    if (entry.motion > 0) {
        // The clock runs on while the player is away, so the animation is at its current time when
        // he comes back into range.
        entry.time += seconds;
    }
    if (PlayerDistance(entry) < entry.distance) {
        SetDoorAnimTime(entry.owner, "anim", entry.id, entry.time);
    }
}

}  // namespace

const std::array<DoorEntry, kDoorEntries>& DoorTable() { return State().entries; }

const std::array<TreeObject, kTreeObjects>& TreeObjectTable() { return State().trees; }

DoorEntry* FindDoorEntry(int id) {
    for (DoorEntry& entry : State().entries) {
        // The kind test matters because a door and an animation may hold the same id. The pointer
        // refers to a table slot, which RemoveDoors can clear and AddDoor can fill again.
        if (entry.inUse != 0 && entry.id == id && (entry.kind == kPlainDoor || entry.kind == kStateDoor)) {
            return &entry;
        }
    }
    return nullptr;
}

int AddDoor(const DoorNodeInfo& info, int owner, float x, float y, float z) {
    // Trees are handled before the owner mark is looked at, so a marked owner can still add them.
    if (info.kind == kTreeNode) {
        CreateTreeObject(owner, x, y, z, info.distance, info.id);
        return 0;
    }
    Doors& doors = State();
    if (IsOwner(owner) && doors.ownerMarks[static_cast<std::size_t>(owner)] != 0) {
        return 0;
    }
    // A walked node is renamed with its id only, so a later walk reads a
    // state door as a plain door and a second-kind animation as the first
    // kind: the kinds compare by family.
    for (const DoorEntry& entry : doors.entries) {
        // The owner is not compared: an id already held under another owner also stops the new
        // entry.
        if (entry.inUse != 0 && entry.id == info.id && IsDoorKind(entry.kind) == IsDoorKind(info.kind)) {
            return 0;
        }
    }
    for (DoorEntry& entry : doors.entries) {
        if (entry.inUse == 0) {
            // Resets time, motion and sound fields as well, so nothing is carried over from an
            // earlier user of the slot.
            entry = DoorEntry{};
            entry.inUse = 1;
            entry.owner = owner;
            entry.x = x;
            entry.y = y;
            entry.z = z;
            entry.kind = info.kind;
            entry.id = info.id;
            entry.frames = info.frames;
            entry.middleFrame = info.middleFrame;
            entry.distance = info.distance;
            entry.closedFrames = info.closedFrames;
            entry.openingFrames = info.openingFrames;
            entry.openFrames = info.openFrames;
            entry.closingFrames = info.closingFrames;
            entry.alwaysCollide = info.alwaysCollide;
            // Animations run from the moment they are added. Doors start at 0, which is rest for a
            // plain door and kDoorClosed for a state door.
            entry.motion = info.kind == kAnimation || info.kind == kSecondAnimation ? 1 : 0;
            return 1;
        }
    }
    return 1;
}

void RemoveDoors(int kind, int owner) {
    Doors& doors = State();
    for (DoorEntry& entry : doors.entries) {
        if (entry.inUse != 0 && entry.owner == owner && (kind == 0 || entry.kind == kind)) {
            // The handle lives in the entry alone, so the sound has to stop before the entry is
            // wiped.
            StopDoorSound(entry);
            entry = DoorEntry{};
        }
    }
    // The mark goes even when just one kind was removed, which opens the owner to AddDoor again.
    // Tree objects are left alone.
    if (IsOwner(owner)) {
        doors.ownerMarks[static_cast<std::size_t>(owner)] = 0;
    }
}

void ClearDoors() {
    for (DoorEntry& entry : State().entries) {
        StopDoorSound(entry);
    }
    // The game objects are removed while their ids are still in the table; the reset below would
    // lose them.
    RemoveTreeObjects(0);
    State() = Doors{};
}

// Belongs after the owner's AddDoor calls, since the mark turns away later doors and animations.
int MarkDoorOwnerLoaded(int owner) {
    if (!IsOwner(owner)) {
        return 0;
    }
    State().ownerMarks[static_cast<std::size_t>(owner)] = 1;
    return 1;
}

void UpdateDoors(float dtMs) {
    const float seconds = dtMs / 1000.0f;
    for (DoorEntry& entry : State().entries) {
        if (entry.inUse == 0) {
            continue;
        }
        switch (entry.kind) {
            case kPlainDoor: UpdatePlainDoor(entry, seconds); break;
            case kStateDoor: UpdateStateDoor(entry, seconds); break;
            case kAnimation:
            case kSecondAnimation: UpdateAnimation(entry, seconds); break;
            default: break;
        }
    }
}

void CreateTreeObject(int owner, float x, float y, float z, int distance, int id) {
    TreeObject* free = nullptr;
    // One pass looks for a duplicate and for the first free slot. It goes on after finding a free
    // one, because the same node may sit in a later slot.
    for (TreeObject& tree : State().trees) {
        if (tree.objectId != 0 && tree.nodeId == id) {
            return;
        }
        if (tree.objectId == 0 && free == nullptr) {
            free = &tree;
        }
    }
    if (free == nullptr) {
        return;
    }
    const std::int32_t object = CreateGameObject(0);
    if (object == 0) {
        return;
    }
    GameObject& record = GetGameObject(object);
    record.x = x;
    record.y = y;
    record.z = z - kTreeObjectDrop;
    record.size = kTreeObjectSize;
    // The 16-bit radius is twice the distance, 8000 giving 16000, so it holds distances up to
    // 32767.
    record.radius = static_cast<std::uint16_t>(2 * distance);
    MarkGameObjectInUse(object);
    *free = TreeObject{owner, object, id};
}

void RemoveTreeObjects(int owner) {
    for (TreeObject& tree : State().trees) {
        // Owner 0 stands for all owners here, so trees stored with owner 0 cannot be removed
        // separately.
        if (tree.objectId != 0 && (owner == 0 || tree.owner == owner)) {
            RemoveGameObject(tree.objectId);
            tree = TreeObject{};
        }
    }
}

void SetDoorAnimTime(int owner, const char* prefix, int id, float time) {
    PoseTreeAt(DoorNode(owner, prefix, id), time);
}

void SetDoorCollision(int owner, const char* prefix, int id, bool on) {
    if (NiAVObject* node = DoorNode(owner, prefix, id)) {
        SetCollisionMode(node, on ? kCollideTriangles : kCollideNoTest);
    }
}

void SetDoorStateNode(int owner, const char* prefix, int id, int state) {
    NiAVObject* door = DoorNode(owner, prefix, id);
    if (door == nullptr) {
        return;
    }
    for (int child = 0; child < 4; ++child) {
        const char* word = kStateChildren[child];
        const int length = static_cast<int>(std::strlen(word));
        // "Open" is also the start of "Opening", so this lookup must leave that name out, or it
        // could return the wrong child.
        NiAVObject* node = child == kDoorOpen ? FindObjectByPrefixExcept(door, word, length, "Opening", 7)
                                              : FindObjectByPrefix(door, word, length);
        if (node != nullptr && node != door) {
            // The shown child is also the one that collides; hidden children are taken out of
            // collision testing.
            node->SetAppCulled(child != state);
            SetCollisionMode(node, child == state ? kCollideTriangles : kCollideNoTest);
        }
    }
}

void StopDoorSound(DoorEntry& entry) {
    if (entry.soundHandle != 0) {
        StopSound(entry.soundHandle);
        // Zero means no sound, so a second call does not stop a handle that may have ended long
        // ago.
        entry.soundHandle = 0;
    }
}
