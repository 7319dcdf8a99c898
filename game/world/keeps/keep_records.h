#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

// The keeps the service assembles in a frontier region: 20 records (keeps
// use 1..19), each with up to 32 pieces.

inline constexpr int kKeepRecordCount = 20;
inline constexpr int kFirstKeep = 1;
inline constexpr int kLastKeep = 19;
inline constexpr int kKeepPieces = 32;

struct KeepPiece {
    ObjectRef<NiNode> node;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    std::int32_t tier = 0;  // entry of the tier table
    std::int32_t type = 0;  // entry of the piece-type table
    std::int32_t objectId = 0;
    std::uint8_t registered = 0;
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
