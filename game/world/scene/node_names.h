#pragma once

#include <cstdint>
#include <vector>

class NiAVObject;
class NiNode;

// What a node of a loaded model is for in the game is told by its name; the
// walkers here turn the names into engine settings (collision codes, the
// hidden flag, climb markers, level-of-detail ranges) and find nodes by name.

// The tag table over the whole tree: "collidee", "pickee", "ladder", "door",
// "action", "climb", "sclimb", "visible", "shadowcaster", "options",
// "collisionswitch", "dungswitch" and "exterior". climbName may be null.
void ApplyNodeNameFlags(NiAVObject* node, bool switchParent, bool showCollision, bool relicKeep,
                        const char* climbName);
// Climb tags only (dungeon and sky-city models).
void MarkClimbSubtrees(NiAVObject* node, const char* climbName);
// "collidee" and "visible" tags only (dungeon and sky-city models).
void ApplyCollideeVisible(NiAVObject* node);

// Switch nodes update only their active child when switchFlag is set; each
// level-of-detail node's farthest range ends at farDistance (when non-zero).
void SetLODRangeRecursive(NiAVObject* node, bool switchFlag, float farDistance);
// Sets or clears the hidden bit of every node of the tree (leaves untouched).
void SetNodesHidden(NiAVObject* node, bool hidden);
// Every object whose collision code is not 1 gets code 3.
void SetCollisionModeRecursive(NiAVObject* node);
void RemoveMaterialProperties(NiAVObject* node);
void RemoveTexturingProperties(NiAVObject* node);
void RemoveAlphaAndZBuffer(NiAVObject* node);

// Depth first, the node itself first; names compare ignoring case.
NiAVObject* FindObjectByName(NiAVObject* node, const char* name);
// Names of at least n characters whose first n match the prefix.
NiAVObject* FindObjectByPrefix(NiAVObject* node, const char* prefix, int n);
// The same, leaving out names whose first m characters match except.
NiAVObject* FindObjectByPrefixExcept(NiAVObject* node, const char* prefix, int n, const char* except, int m);
NiAVObject* FindFirstTriShape(NiAVObject* node);
// Nodes named "anim..." (longer than 6) get characters 5 to 7 replaced by a
// running three-digit number; returns the next number.
int NumberAnimNodes(NiAVObject* node, int first);
// Children named "__Wld..." hand their children to their own parent and leave.
void FlattenHelperNodes(NiNode* node);

// A case-insensitive open-addressed index of the named objects of a tree.
struct NodeNameIndex {
    std::vector<NiAVObject*> slots;
    std::uint32_t mask = 0;
};
void BuildNodeNameIndex(NodeNameIndex& index, NiAVObject* root);
NiAVObject* LookupNodeName(const char* name, const NodeNameIndex& index);
