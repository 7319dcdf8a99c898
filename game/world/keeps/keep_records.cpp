/*
 * Holds the fixed table of keep records and answers lookups by keep and piece number. A keep
 * counts as loaded while its record has a root node, and a piece while its slot has a node as
 * well; lookups that fail these tests return a neutral value. KeepPieceNearTest only advises
 * adding or removing a piece's collision, and the flag it compares with is changed through
 * SetKeepPieceRegistered.
 */
#include "game/world/keeps/keep_records.h"

#include <cmath>

#include "engine/core/object/ni_class_info.h"
#include "game/world/scene/node_names.h"

namespace {

constexpr float kNearDistance = 1600.0f;
constexpr int kFirstKeepCollisionId = 30000;
constexpr int kLastKeepCollisionId = 40000;

KeepRecord gKeeps[kKeepRecordCount];

bool ValidKeep(int keep) { return keep >= kFirstKeep && keep <= kLastKeep; }
bool ValidPiece(int piece) { return piece >= 0 && piece < kKeepPieces; }

}  // namespace

KeepPiece* FindLoadedKeepPiece(int piece, int keep) {
    if (!IsKeepLoaded(keep) || !ValidPiece(piece)) return nullptr;
    KeepPiece& p = gKeeps[keep].pieces[piece];
    return p.node ? &p : nullptr;
}

// Record 0 is outside the valid keep numbers, so a bad number lands on a record that IsKeepLoaded
// never reports as loaded.
KeepRecord& GetKeepRecord(int keep) { return gKeeps[keep >= 0 && keep < kKeepRecordCount ? keep : 0]; }

bool IsKeepLoaded(int keep) { return ValidKeep(keep) && gKeeps[keep].root; }

bool IsKeepPieceLoaded(int piece, int keep) { return FindLoadedKeepPiece(piece, keep) != nullptr; }

std::int32_t KeepGetNumber(int keep) { return IsKeepLoaded(keep) ? gKeeps[keep].keepNumber : -1; }

NiNode* GetKeepRoot(int keep) { return IsKeepLoaded(keep) ? gKeeps[keep].root.Get() : nullptr; }

NiNode* KeepGetPieceNode(int piece, int keep) {
    return IsKeepLoaded(keep) && ValidPiece(piece) ? gKeeps[keep].pieces[piece].node.Get() : nullptr;
}

NiNode* GetKeepPieceShadowNode(int piece, int keep) {
    NiNode* node = KeepGetPieceNode(piece, keep);
    if (node == nullptr) return nullptr;
    NiNode* caster = NiDynamicCast<NiNode>(FindObjectByName(node, "shadowcaster"));
    return caster != nullptr ? caster : node;
}

std::int32_t GetKeepPieceObjectId(int piece, int keep) {
    const KeepPiece* p = FindLoadedKeepPiece(piece, keep);
    return p != nullptr ? p->objectId : 0;
}

// Distances of 300 in x and 500 in y give 500. The 0 for an unloaded keep cannot be told from
// standing on the piece.
float GetKeepPieceDistance(int piece, int keep, float x, float y) {
    if (!IsKeepLoaded(keep) || !ValidPiece(piece)) return 0.0f;
    const KeepRecord& k = gKeeps[keep];
    const KeepPiece& p = k.pieces[piece];
    return std::fmax(std::fabs(x - (k.x + p.offsetX)), std::fabs(y - (k.y + p.offsetY)));
}

int KeepPieceNearTest(int piece, int keep, float x, float y) {
    if (!IsKeepLoaded(keep) || !ValidPiece(piece) || gKeeps[keep].pieceCount == 0) return kKeepPieceUnchanged;
    const KeepRecord& k = gKeeps[keep];
    const KeepPiece& p = k.pieces[piece];
    if (!p.node) return kKeepPieceUnchanged;
    const bool near = std::fabs(x - (k.x + p.offsetX)) < kNearDistance || std::fabs(y - (k.y + p.offsetY)) < kNearDistance;
    // Comparing with the registered flag makes the answer a change, so repeated calls give
    // kKeepPieceUnchanged once the flag has been updated.
    if (near && p.registered == 0) return kKeepPieceAdd;
    if (!near && p.registered != 0) return kKeepPieceRemove;
    return kKeepPieceUnchanged;
}

// The keep need not be loaded, so the flag can still be cleared after its nodes are gone.
void SetKeepPieceRegistered(int piece, int keep, std::uint8_t flag) {
    if (ValidKeep(keep) && ValidPiece(piece)) gKeeps[keep].pieces[piece].registered = flag;
}

std::uint8_t IsKeepPieceRegistered(int piece, int keep) {
    return ValidKeep(keep) && ValidPiece(piece) ? gKeeps[keep].pieces[piece].registered : 0;
}

// Id 30512 gives keep 5 and piece 12. Id 30099 gives piece 99, which no keep has, so a true result
// does not show that the piece exists.
bool ParseKeepCollisionId(int id, int* keep, int* piece) {
    const bool valid = id >= kFirstKeepCollisionId && id <= kLastKeepCollisionId;
    if (keep != nullptr) *keep = valid ? (id - kFirstKeepCollisionId) / 100 : -1;
    if (piece != nullptr) *piece = valid ? (id - kFirstKeepCollisionId) % 100 : -1;
    return valid;
}
