#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/ni_vec3.h"
#include "game/world/dungeon/dungeon_records.h"

class ArchiveFile;
class NiCollisionGroup;
class NiGeometry;

// A dungeon zone: prebuilt template NIFs cloned into rooms (engine rooms
// joined by portals), props placed inside the rooms, flat water planes and
// the point queries the world facade forwards to it. Every query and
// placement works in the scene frame (+Z down); point queries subtract the
// dungeon's origin from x and y first.
class cDungeon {
public:
    cDungeon();
    ~cDungeon();
    cDungeon(const cDungeon&) = delete;
    cDungeon& operator=(const cDungeon&) = delete;

    // Reads the lists from "<zoneFolder>/DAT<nnn>.MPK" (nnn the last three
    // characters of the folder) and builds the rooms under rootNode. False
    // when the load failed; every failure counts one error and LastError
    // says why (empty when the portals list is missing or a template pack
    // did not open). What was built stays in place.
    bool Load(const char* zoneFolder, NiNode* rootNode, bool buildPortals, float originX, float originY);

    const DungeonLists& Lists() const { return *lists_; }
    bool IsLoaded() const { return loaded_; }
    int ErrorCount() const { return lists_->errorCount; }
    const char* LastError() const { return lists_->lastError; }
    bool MaterialEmittance() const { return materialEmittance_; }
    bool VertexEmittance() const { return vertexEmittance_; }
    NiAVObject* SkyNif() const { return skyNif_; }

    // The room whose bounding object lies below the point, or -1.
    int GetRoomAt(float x, float y, float z);
    bool IsOutdoorAt(float x, float y, float z);
    NiRoom* GetRoomNodeAt(float x, float y, float z);
    NiNode* GetFixturesNodeAt(float x, float y, float z);
    NiNode* GetObjectsNodeAt(float x, float y, float z);
    const DungeonTemplate* GetTemplateAt(float x, float y, float z);
    // Without a room the error count grows and the last error names the point.
    NiCollisionGroup* GetCollisionGroup(float x, float y, float z);
    NiCollisionGroup* GetCameraCollisionGroup(float x, float y, float z);
    // The room's water level; kind receives its liquid (0 water, 1 lava).
    // 0 and kind unchanged without a room.
    float GetLiquidAt(float x, float y, float z, int* kind);
    // The distance down to the floor; over water deeper than 40 units the
    // distance to 40 units below the surface, with inWater set.
    float GetFloorDistance(float x, float y, float z, int* inWater);
    float GetCeilingDistance(float x, float y, float z);
    NiVec3 GetFloorNormal(float x, float y, float z);
    void UpdateWaterPlaneAlpha(float x, float y, float z);

    NiRoom* GetRoomNode(int room) const;
    NiNode* GetFixturesNode(int room) const;
    NiNode* GetObjectsNode(int room) const;
    NiNode* GetFrameNode(int room) const;
    // The 20 near rooms (-1 empty), or null.
    const std::int16_t* GetNearRooms(int room) const;
    float GetWaterPlaneDepth(int room) const;
    void ShowRoomWater(int room);

    void ApplyRoomLights();
    void UpdateSkyNif(float x, float y, float z, float dt);
    int FindPortal(int fromRoom, int toRoom) const;
    // The portal's new active flag, or -1 (no portal, or not a door portal
    // unless forced).
    int SetPortalOpen(int fromRoom, int toRoom, bool open, bool force);

private:
    bool ReadLists(ArchiveFile& archive);
    bool LoadFixtureTemplates();
    bool LoadTemplate(int index);
    void BuildRooms();
    void BuildRoom(int index);
    // The built rooms join the root, whose bound is then brought up to date.
    void AttachRooms();
    void BuildProps();
    void BuildProp(int index);
    void BuildWaterPlanes();
    void BuildPortals();
    void LinkRooms();
    void FindNearRooms(int room);
    void LoadSkyNif(const char* name);
    void Unload();
    // The room's collision group (a member of its record) at the point; without
    // a room the error names the query and the point.
    NiCollisionGroup* GroupAt(float x, float y, float z, const char* query,
                              std::unique_ptr<NiCollisionGroup> DungeonPlacement::*group);
    // The room at the point when it is a built room; null otherwise.
    DungeonPlacement* RoomAt(float x, float y, float z);
    const DungeonPlacement* BuiltRoom(int room) const;
    NiNode* CloneTemplate(int templateIndex) const;

    std::unique_ptr<DungeonLists> lists_;
    MultiRootPicker roomPicker_;
    ObjectRef<NiNode> root_;
    ObjectRef<NiAVObject> skyNif_;
    float skyTime_ = 0.0f;
    bool applyFix_ = false;
    bool materialEmittance_ = false;
    bool vertexEmittance_ = false;
    bool gb11Alpha_ = false;
    bool loaded_ = false;
    bool buildPortals_ = true;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
};
