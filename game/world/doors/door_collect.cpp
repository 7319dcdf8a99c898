/*
 * Walks a scenery tree depth first, parses each node's name and turns the accepted ones into door
 * records. Visit decides whether a node is taken or its children are searched; DescribeNode then
 * picks the id, renames the node and fills in position, distance and frame counts. Values in the
 * name win over those in the node's extra text, which win over the defaults. The walk changes the
 * scene as well as reading it, so names must be parsed before they are replaced.
 */
#include "game/world/doors/door_collect.h"

#include <array>
#include <cstdio>

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "game/world/doors/door_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr std::int32_t kZoneIdScale = 1000000;
constexpr std::int32_t kOwnerIdScale = 100;
constexpr std::int32_t kPlainDoorDistance = 8000;
constexpr std::int32_t kStateDoorDistance = 15000;
constexpr std::int32_t kTreeDistance = 16;

struct Walk {
    int owner;
    int zone;
    int filter;
    // This is the caller's own vector, so records from earlier walks count towards the buffer
    // limit, while added counts this walk alone.
    std::vector<DoorNodeInfo>& infos;
    int added = 0;
};

const char* ExtraText(const NiAVObject& node) {
    const NiStringExtraData* extra = GetFirstStringExtraData(&node);
    return extra != nullptr ? extra->GetValue() : nullptr;
}

bool FilterTakes(int filter, int kind) {
    if (kind == kTreeNode) {
        return filter == kAnimation;
    }
    return filter == kAllDoorKinds || filter == kind;
}

const NiAVObject* FirstGeometry(const NiAVObject* object) {
    if (NiDynamicCast<NiGeometry>(object) != nullptr) {
        return object;
    }
    if (const auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (const NiAVObject* found = node->GetChildAt(i) != nullptr ? FirstGeometry(node->GetChildAt(i)) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// The first object below the node (itself excluded) that names each state.
void FindStateChildren(NiAVObject* object, std::array<NiAVObject*, 4>& children, std::array<int, 4>& frames) {
    const auto* node = NiDynamicCast<NiNode>(object);
    if (node == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetChildAt(i);
        if (child == nullptr) {
            continue;
        }
        int count = 0;
        const int state = StateChildOfName(child->GetName(), &count);
        // The first match in depth-first order keeps its slot; later children naming the same
        // state change neither the pointer nor the frame count.
        if (state >= 0 && children[static_cast<std::size_t>(state)] == nullptr) {
            children[static_cast<std::size_t>(state)] = child;
            frames[static_cast<std::size_t>(state)] = count;
        }
        FindStateChildren(child, children, frames);
    }
}

// Works from the weakest source to the strongest: with "maxframes=40" in the text and a node named
// "door012-060", the default is replaced by 40 and then by 60. A final count of zero falls back to
// the default.
void FillDoorFrames(const NiAVObject& node, const DoorName& name, DoorNodeInfo& info) {
    const char* text = ExtraText(node);
    int frames = kDefaultDoorFrames;
    int middle = 0;
    int collide = 0;
    FindKeyedNumber(text, "maxframes", &frames);
    FindKeyedNumber(text, "midframe", &middle);
    FindKeyedNumber(text, "alwayscollide", &collide);
    if (name.framesInName) frames = name.frames;
    if (name.middleInName) middle = name.middleFrame;
    info.frames = static_cast<std::int16_t>(frames != 0 ? frames : kDefaultDoorFrames);
    info.middleFrame = static_cast<std::int16_t>(middle);
    info.alwaysCollide = collide != 0 ? 1 : 0;
}

int AnimationDistance(const NiAVObject& node, const DoorName& name) {
    int distance = kDefaultAnimationDistance;
    if (name.distanceInName) {
        distance = name.distance;
    } else {
        FindKeyedNumber(ExtraText(node), "faranim", &distance);
    }
    // 0 and 1 are codes rather than distances: "anim005-1" gets the far distance, while
    // "anim005-150" gets 150 as it stands.
    if (distance == 0) return kDefaultAnimationDistance;
    if (distance == 1) return kFarAnimationDistance;
    return distance;
}

void SetStateDoor(NiAVObject& node, DoorNodeInfo& info) {
    std::array<NiAVObject*, 4> children{};
    std::array<int, 4> frames{};
    FindStateChildren(&node, children, frames);
    // The slots follow the state numbers of StateChildOfName. A state without a child keeps a null
    // pointer and a count of 0.
    info.closedFrames = frames[0];
    info.openingFrames = frames[1];
    info.openFrames = frames[2];
    info.closingFrames = frames[3];
    for (std::size_t state = 0; state < children.size(); ++state) {
        if (children[state] != nullptr) {
            children[state]->SetAppCulled(state != 0);
        }
    }
}

DoorNodeInfo DescribeNode(NiAVObject& node, const DoorName& name, const Walk& walk) {
    DoorNodeInfo info;
    info.kind = name.kind;
    const NiAVObject* placed = &node;
    if (name.kind == kTreeNode) {
        // Trees keep their node name and controller settings; their id is just the number from the
        // name.
        info.id = name.number;
        info.distance = kTreeDistance;
    } else {
        // Zone 5, owner 12 and number 3 give 5000000 + 1200 + 3 = 5001203, and the node becomes
        // "door005001203". Parsing that name again yields the same whole id, so a later walk does
        // not derive a new one.
        info.id = name.hasWholeId && name.wholeId != 0 ? name.wholeId
                                                       : walk.zone * kZoneIdScale + walk.owner * kOwnerIdScale + name.number;
        char renamed[16];
        std::snprintf(renamed, sizeof(renamed), "%s%09d", name.kind == kPlainDoor || name.kind == kStateDoor ? "door" : "anim",
                      static_cast<int>(info.id));
        node.SetName(renamed);
        SetControllersLoop(&node);
    }
    if (name.kind == kPlainDoor || name.kind == kStateDoor) {
        // A door is placed by the parent of its first geometry; the door node's own position
        // serves only when no such parent is found.
        const NiAVObject* geometry = FirstGeometry(&node);
        if (geometry != nullptr && geometry->GetParent() != nullptr) {
            placed = geometry->GetParent();
        }
        if (name.kind == kPlainDoor) {
            FillDoorFrames(node, name, info);
            info.distance = kPlainDoorDistance;
        } else {
            info.frames = kDefaultDoorFrames;
            info.distance = kStateDoorDistance;
            SetStateDoor(node, info);
        }
    } else if (name.kind == kAnimation || name.kind == kSecondAnimation) {
        info.distance = AnimationDistance(node, name);
    }
    const WorldOrigin& origin = CurrentWorldOrigin();
    // The stored world translation is read as it is and nothing here updates it, so it must be
    // current before the walk. Adding the origin gives world x and y, and a scene z of -120
    // becomes height 120.
    info.x = placed->m_worldTranslate.x + origin.x;
    info.y = placed->m_worldTranslate.y + origin.y;
    info.z = -placed->m_worldTranslate.z;
    return info;
}

void Visit(NiAVObject* object, Walk& walk) {
    const DoorName name = ParseDoorName(object->GetName());
    if (IsTakenDoorName(name)) {
        // Only the kinds the filter takes are renamed: the new name keeps no
        // mark of a state door or a second-kind animation, and the walks of
        // the other kinds must still find theirs.
        if (FilterTakes(walk.filter, name.kind) && walk.infos.size() < kDoorInfoBuffer) {
            walk.infos.push_back(DescribeNode(*object, name, walk));
            ++walk.added;
        }
        // A taken name ends the descent even when the filter refuses it or the buffer is full, so
        // doors nested below another door are not collected.
        return;
    }
    if (const auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) {
                Visit(child, walk);
            }
        }
    }
}

}  // namespace

int CollectDoorNodes(NiAVObject* node, int owner, int zone, std::vector<DoorNodeInfo>& infos, int kindFilter) {
    if (node == nullptr) {
        return 0;
    }
    Walk walk{owner, zone, kindFilter, infos};
    Visit(node, walk);
    return walk.added;
}
