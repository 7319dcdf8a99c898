#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/collision/group/ni_collision_group.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/core/portal/ni_room.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/picking/multi_root_picker.h"

// The records a dungeon is built from: the lists of its data files and the
// scene objects made from them. Every list holds the lines its file gave, up
// to a fixed limit; the readers refuse what does not fit.

inline constexpr int kMaxDungeonTemplates = 256;
inline constexpr int kMaxDungeonRooms = 4096;
inline constexpr int kMaxDungeonProps = 4096;
inline constexpr int kMaxDungeonPortals = 12288;
inline constexpr int kMaxDungeonWaterPlanes = 255;
inline constexpr int kMaxTemplateProxies = 256;
inline constexpr int kMaxTextureProxies = 100;
inline constexpr int kRoomWaterSlots = 20;
inline constexpr int kRoomPortalNeighbours = 10;
inline constexpr int kRoomNearRooms = 20;
// Door slots 1 to 9; slot 0 is not used.
inline constexpr int kRoomDoorSlots = 10;
inline constexpr std::size_t kDungeonNameSize = 64;
inline constexpr std::size_t kDungeonPathSize = 260;

// A list of room or water-plane indices with every entry empty (-1).
template <std::size_t N>
constexpr std::array<std::int16_t, N> EmptyIndexList() {
    std::array<std::int16_t, N> list{};
    list.fill(-1);
    return list;
}

// The liquid of a room.
enum DungeonLiquid : std::int16_t { kLiquidWater = 0, kLiquidLava = 1 };
// The kind of a water plane.
enum DungeonWaterKind : std::int16_t { kPlanePlain = 0, kPlaneWater = 1, kPlaneLava = 4 };

struct DungeonTemplate {
    char packPath[kDungeonPathSize] = {};
    char entryName[kDungeonNameSize] = {};
    // "fixture_template %03d", holding the template's top object.
    ObjectRef<NiNode> node;
    bool distanceFade = false;
};

// One record for rooms and props.
struct DungeonPlacement {
    bool outdoor = false;
    ObjectRef<NiNode> propNode;
    std::int32_t roomIndex = 0;
    float scale = 0.0f;
    ObjectRef<NiNode> waterRoot;
    ObjectRef<NiRoom> room;
    std::int32_t templateIndex = 0;
    float position[3] = {};
    float angle = 0.0f;
    float axis[3] = {};
    ObjectRef<NiNode> fixturesNode;
    ObjectRef<NiNode> objectsNode;
    NiAVObject* collidee = nullptr;
    NiAVObject* pickee = nullptr;
    NiAVObject* waterProxy = nullptr;
    std::array<NiAVObject*, kRoomDoorSlots> doors{};
    NiAVObject* visible = nullptr;
    NiNode* frameNode = nullptr;
    NiNode* placementNode = nullptr;
    float waterLevel = 0.0f;
    float waterProxyDepth = 0.0f;
    std::array<std::int16_t, kRoomWaterSlots> waterPlanes = EmptyIndexList<kRoomWaterSlots>();
    std::int16_t liquid = kLiquidWater;
    std::array<std::int16_t, kRoomPortalNeighbours> portalNeighbours = EmptyIndexList<kRoomPortalNeighbours>();
    std::array<std::int16_t, kRoomNearRooms> nearRooms = EmptyIndexList<kRoomNearRooms>();
    std::unique_ptr<MultiRootPicker> floorPicker;
    std::unique_ptr<MultiRootPicker> collideePicker;
    std::unique_ptr<NiCollisionGroup> collisionGroup;
    std::unique_ptr<NiCollisionGroup> cameraCollisionGroup;
    bool distanceFadeRegistered = false;
};

struct DungeonPortal {
    std::int32_t fromRoom = 0;
    std::int32_t toRoom = 0;
    // The from room's portal object is named "portal%02d".
    std::int32_t number = 0;
    bool door = false;
    ObjectRef<NiPortal> portal;
};

struct DungeonWaterPlane {
    ObjectRef<NiNode> node;
    ObjectRef<NiTriShape> surface;
    std::int32_t surfaceHandle = 0;
    std::int16_t kind = kPlanePlain;
    float corners[4][3] = {};  // A, B, C, D
    float position[3] = {};
};

struct NameProxy {
    char name[kDungeonNameSize] = {};
    char replacement[kDungeonNameSize] = {};
};

// The settings of the zone's "sector.dat".
struct DungeonSector {
    int applyFix = 0;
    int materialEmittance = 0;
    int vertexEmittance = 0;
    int gb11Alpha = 0;
    char skyNif[kDungeonNameSize] = {};
};

// The lists of one dungeon with their counts and the load's error state. A
// list holds exactly its count's records: its reader empties it first and
// adds one record per line it takes.
struct DungeonLists {
    std::int32_t templateCount = 0;
    std::int32_t roomCount = 0;
    std::int32_t propCount = 0;
    std::int32_t waterPlaneCount = 0;
    std::int32_t portalCount = 0;
    std::int32_t templateProxyCount = 0;
    std::int32_t textureProxyCount = 0;
    std::vector<DungeonTemplate> templates;
    std::vector<DungeonPlacement> rooms;
    std::vector<DungeonPlacement> props;
    std::vector<DungeonPortal> portals;
    std::vector<DungeonWaterPlane> waterPlanes;
    std::vector<NameProxy> templateProxies;
    std::vector<NameProxy> textureProxies;
    std::int32_t errorCount = 0;
    char lastError[256] = {};
};
