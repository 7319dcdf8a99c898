/*
 * Holds a loaded sky-city zone and gives access to it by room index. Load fills the chunk, room
 * and prop records, and the queries and getters read them until Unload. The records mix owning
 * references with raw pointers into the same scene tree, so pointers obtained from here must not
 * be used after Unload.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/collision/group/ni_collision_group.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/core/portal/ni_room.h"
#include "engine/core/scene/ni_node.h"
#include "game/world/picking/multi_root_picker.h"
#include "game/world/skycity/sky_city_files.h"

// Load results of cSkyCity::Load.
enum SkyCityLoadResult : std::int16_t {
    // The only success value. Failures include 0 as well as negatives, so compare with this one
    // instead of testing for non-zero.
    kSkyCityLoaded = 1,
    kSkyCityNoArchive = 0,
    kSkyCityNoParent = -1,
    kSkyCityNoFolder = -2,
    // The pack could not be opened or lacks the named entry.
    kSkyCityNoTemplateEntry = -21,
    // The entry is there but gave no usable node or geometry.
    kSkyCityTemplateFailed = -22,
    kSkyCityNoChunks = -100,
    // Ends the load when there are no rooms, but is only recorded when the portal list is missing.
    kSkyCityNoPlaces = -103,
};

inline constexpr int kSkyCityDoors = 9;
// Further portal targets of a room are dropped.
inline constexpr int kSkyCityPortalNeighbours = 10;
// Counts the room itself, so at most 19 others fit.
inline constexpr int kSkyCityViewList = 20;

// Its position in chunks_ is the templateIndex used by rooms and props.
struct SkyCityChunk {
    std::string packPath;
    std::string entryName;
    ObjectRef<NiNode> templateNode;  // "fixture_template %03d"
};

// A room or a prop of the place and prop lists.
struct SkyCityPlacement {
    SkyCityPlaceLine line;
    ObjectRef<NiNode> propNode;  // props: the clone
    // Raw pointer: the shell room's child list keeps this node alive.
    NiNode* fixtures = nullptr;
    NiNode* objects = nullptr;
    // This and the other raw part pointers lead into the cloned tree and are valid only as long as
    // it is.
    NiAVObject* collidee = nullptr;
    NiAVObject* pickee = nullptr;
    NiAVObject* waterProxy = nullptr;
    // Filled from slot 0 without gaps; the first null ends the list.
    std::array<NiAVObject*, kSkyCityDoors> doors{};
    NiAVObject* visible = nullptr;
    ObjectRef<NiNode> roomNode;
    ObjectRef<NiNode> placementNode;
    NiAVObject* exterior = nullptr;
    // Room indices, with -1 for a free slot once BuildRoom has run.
    std::array<std::int16_t, kSkyCityPortalNeighbours> neighbours{};
    std::array<std::int16_t, kSkyCityViewList> viewList{};
    std::array<NiNode*, kSkyCityViewList> viewNodes{};
    // Null for a room with neither pickee nor collidee.
    std::unique_ptr<MultiRootPicker> picker;
    std::unique_ptr<NiCollisionGroup> firstGroup;
    std::unique_ptr<NiCollisionGroup> secondGroup;
};

// A sky-city zone: template NIFs cloned into rooms under one shell room,
// linked through portals, answering which room holds a point and how far
// its floor lies below.
class cSkyCity {
public:
    cSkyCity() = default;
    ~cSkyCity();
    // A copy would share the shell room and detach it from the parent a second time.
    cSkyCity(const cSkyCity&) = delete;
    cSkyCity& operator=(const cSkyCity&) = delete;

    std::int16_t Load(const char* zoneFolder, NiNode* parentNode, float originX, float originY);
    std::int16_t Unload();

    int GetRoomAt(float x, float y, float z) const;
    // inWater is written unconditionally and must not be null.
    float GetFloorDistance(float x, float y, float z, bool* inWater) const;
    NiRoom* GetShellRoomAt(float x, float y, float z) const;

    NiCollisionGroup* GetFirstCollisionGroup(int room) const;
    NiCollisionGroup* GetSecondCollisionGroup(int room) const;
    NiNode* GetFixturesNode(int room) const;
    NiNode* GetObjectsNode(int room) const;
    NiNode* GetRoomNode(int room) const;
    NiNode* GetPlacementNode(int room) const;
    const std::int16_t* GetViewList(int room) const;
    NiNode* const* GetViewNodes(int room) const;

    void UpdateSkyNif(float x, float y, float z, float dt);

    int RoomCount() const { return static_cast<int>(rooms_.size()); }
    // Does no bounds check, unlike the pointer getters; keep the index below RoomCount.
    const SkyCityPlacement& Room(int room) const { return rooms_[static_cast<std::size_t>(room)]; }
    const SkyCityPlacement& Prop(int prop) const { return props_[static_cast<std::size_t>(prop)]; }
    int PropCount() const { return static_cast<int>(props_.size()); }
    std::int16_t ErrorCode() const { return errorCode_; }
    const std::string& ErrorText() const { return errorText_; }
    bool NoSky() const { return noSky_; }
    NiAVObject* SkyNif() const { return skyNif_; }

private:
    const SkyCityPlacement* RoomRecord(int room) const;
    std::int16_t Fail(std::int16_t code);
    bool LoadChunkTemplates();
    void BuildRoom(int index, SkyCityPlacement& room);
    void PlaceProps();
    void LinkPortals();
    void LinkPortalCollision();
    void LoadSkyNif(const std::string& name);
    // The nearest hit of the room picker at the point, or null.
    const NiAVObject* PickRoomObject(float x, float y, float z) const;

    std::vector<SkyCityChunk> chunks_;
    std::vector<SkyCityPlacement> rooms_;
    std::vector<SkyCityPlacement> props_;
    std::vector<SkyCityPortalLine> portals_;
    int zoneNumber_ = 0;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
    std::unique_ptr<MultiRootPicker> roomPicker_;
    // Borrowed from the caller and still used by Unload.
    NiNode* parent_ = nullptr;
    ObjectRef<NiRoom> shellRoom_;
    ObjectRef<NiAVObject> skyNif_;
    float skyTime_ = 0.0f;
    bool noSky_ = false;
    bool materialEmittance_ = false;
    bool vertexEmittance_ = false;
    std::int16_t errorCode_ = 0;
    std::string errorText_;
};
