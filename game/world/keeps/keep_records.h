#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

// The keeps the service assembles in a frontier region: 20 records (keeps
// use 1..19), each with up to 32 pieces.

inline constexpr int kKeepRecordCount = 20;
inline constexpr int kFirstKeep = 1;
inline constexpr int kLastKeep = 19;
inline constexpr int kKeepPieces = 32;

inline constexpr int kKeepDoorSlots = 10;  // entries 1..9 serve
inline constexpr int kKeepDistanceBuilds = 255;
inline constexpr int kKeepAnimatedNodes = 3;

// Door states of a keep piece.
enum KeepDoorState : std::int32_t {
    kKeepDoorClosed = 0,
    kKeepDoorOpening = 1,
    kKeepDoorOpen = 2,
    kKeepDoorClosing = 3,
};

// Damage states sent by the service: 1 destroyed, 2..4 three degrees of
// damage shown as overlays on the intact model.
inline constexpr int kKeepIntact = 0;
inline constexpr int kKeepDestroyed = 1;
inline constexpr int kKeepMaxDamageState = 4;
inline constexpr int kKeepMaxLevel = 4;

struct KeepDoor {
    ObjectRef<NiNode> node;
    std::int32_t state = kKeepDoorClosed;
    float time = 0.0f;
    std::uint8_t inUse = 0;
};

// A node shown only while the player is within the distance of it.
struct KeepDistanceBuild {
    float distance = 0.0f;
    ObjectRef<NiAVObject> node;
};

struct KeepPiece {
    ObjectRef<NiNode> hookParent;  // "_hookparent"
    ObjectRef<NiNode> node;        // none: the slot is empty
    ObjectRef<NiAVObject> shadowCaster;
    ObjectRef<NiAVObject> damagedShadowCaster;
    ObjectRef<NiAVObject> undamagedShadowCaster;
    float x = 0.0f, y = 0.0f, z = 0.0f;  // relative to the keep
    float offsetX = 0.0f;                // piece world position minus the root's
    float offsetY = 0.0f;
    float offsetZ = 0.0f;
    float axisX = 0.0f, axisY = 0.0f, axisZ = 1.0f;
    ObjectRef<NiNode> crumbleEffect;
    ObjectRef<NiNode> crumbleAttach;  // "E_attach_crumble_01"
    ObjectRef<NiAVObject> animated[kKeepAnimatedNodes];
    float animatedTimes[kKeepAnimatedNodes] = {};
    std::uint8_t crumbleDone = 0;
    float angle = 0.0f;     // radians about the axis
    std::int32_t tier = 0;  // entry of the tier table
    std::int32_t type = 0;  // entry of the piece-type table
    std::int32_t savedType = 0;
    std::uint8_t registered = 0;
    float crumbleTime = 0.0f;
    float crumbleDuration = 0.0f;
    float pieceTime = 0.0f;
    float savedPieceTime = 0.0f;
    std::int32_t level = 0;  // upgrade level 0..4
    std::int32_t savedMaterialRow = 0;
    std::int32_t savedMaterialSlot = 0;
    std::int32_t materialRow = 0;
    std::int32_t materialSlot = 0;
    std::uint8_t markersShown = 0;
    std::int32_t objectId = 0;
    std::int32_t damageState = kKeepIntact;
    ObjectRef<NiAVObject> visibleUndamaged;
    ObjectRef<NiAVObject> visibleDamaged;
    ObjectRef<NiAVObject> collideeUndamaged;
    ObjectRef<NiAVObject> collideeDamaged;
    std::vector<KeepDistanceBuild> distanceBuild;
    float distanceTimer = 0.0f;
    KeepDoor doors[kKeepDoorSlots];
};

struct KeepRecord {
    std::uint16_t keepNumber = 0;
    KeepPiece pieces[kKeepPieces];
    std::int32_t pieceCount = 0;
    std::int32_t heading = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ObjectRef<NiNode> root;  // "Castle%04d"; none: the record is free
    std::uint8_t changed = 0;
    std::int32_t levelTier = 0;
    std::int32_t realm = 1;
    float keepTime = 0.0f;
};

// Record 0..19; any other number gives record 0.
KeepRecord& GetKeepRecord(int keep);
// The piece of a loaded keep that holds a node, or none.
KeepPiece* FindLoadedKeepPiece(int piece, int keep);

bool IsKeepLoaded(int keep);
bool IsKeepPieceLoaded(int piece, int keep);
std::int32_t KeepGetNumber(int keep);
NiNode* GetKeepRoot(int keep);
NiNode* KeepGetPieceNode(int piece, int keep);
// The piece's "shadowcaster" node, else the piece node.
NiNode* GetKeepPieceShadowNode(int piece, int keep);
std::int32_t GetKeepPieceObjectId(int piece, int keep);
// The larger of the x and y distances from the piece; 0 when the keep is
// not loaded.
float GetKeepPieceDistance(int piece, int keep, float x, float y);

// Near/far switch of a piece's collision: 0 add it (near and not
// registered), 1 remove it (far and registered), 2 no change.
inline constexpr int kKeepPieceAdd = 0;
inline constexpr int kKeepPieceRemove = 1;
inline constexpr int kKeepPieceUnchanged = 2;
int KeepPieceNearTest(int piece, int keep, float x, float y);
void SetKeepPieceRegistered(int piece, int keep, std::uint8_t flag);
std::uint8_t IsKeepPieceRegistered(int piece, int keep);

// Collision ids 30000..40000 name keep (id - 30000) / 100, piece
// (id - 30000) mod 100; false (both -1) otherwise.
bool ParseKeepCollisionId(int id, int* keep, int* piece);
