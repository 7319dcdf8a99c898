#pragma once

class NiAVObject;
class NiNode;

// Object nodes: free-standing item models in the world (items on the
// ground, siege engines, house doors, mount furniture), "Item%04d" by their
// index 1..999 in the object-node table.
inline constexpr int kObjectNodeTableSize = 1000;

// A new object node holding a copy of the catalogue's item model (its "item"
// node when it has one), lifted and turned by the model's "GROUND" node,
// placed at the world position and hung in the world; 0 when the model is
// missing or no index is free.
int CreateItemNode(int iItemModel, float fScale, float fX, float fY, float fZ, int iHeading, float fPitch,
                   bool bUpsideDown, float fControllerTime);
// The same from a model at hand.
int CreateItemNodeFromModel(NiNode* pkModel, float fScale, float fX, float fY, float fZ, int iHeading, float fPitch,
                            bool bUpsideDown, float fControllerTime);
// The node of an index; null for an empty index.
NiNode* GetObjectNodeModel(int iIndex);
// Moves the node to the world position and turns it by the heading and
// pitch (degrees), or with an align mode tilts it to the ground there and
// turns its first child to the heading; index, or 0 when empty or hidden.
int ObjectNodePlace(int iIndex, float fX, float fY, float fZ, int iHeading, float fPitch, int iAlignMode = 0);
void ObjectNodeSetOrientation(int iIndex, int iHeading, float fPitch);
// Turns the node towards the game object: its first child only about the
// vertical, or the whole node to face it keeping its tilt.
void ObjectNodeFaceObject(int iObject, int iIndex, bool bTurnChildOnly);
// Poses the node's controllers at the time; 1, 0 when empty or hidden.
int ObjectNodeAdvance(int iIndex, float fTime);
// Detaches the node from the world and frees its index; 1.
int ObjectNodeRemove(int iIndex);
void ObjectNodeHide(int iIndex);
void ObjectNodeShow(int iIndex);
// Hangs a copy of an item model under the named node, as a node "subitem";
// 1, 0 when the object node, the named node or the model is missing.
int ObjectNodeAddSubItem(int iIndex, int iItemModel, const char* pcNode);
// Detaches every child of the named node.
void ObjectNodeClearNode(int iIndex, const char* pcNode);
// Detaches the first object of the name below the node.
void ObjectNodeRemoveNode(int iIndex, const char* pcNode);
// Hangs a copy of an item model directly under the node, named as given;
// the copy, null when the object node or the model is missing.
NiAVObject* ObjectNodeFitItem(int iIndex, int iItemModel, const char* pcName);
// The world position of the node "siegepoint_%02d" (kind 2) or "saddle%02d"
// (other kinds; number 0 counts as 1); false when it is missing.
bool ObjectNodeGetAttachPoint(int iNumber, int iIndex, float& fX, float& fY, float& fZ, int iKind);
// That node's turn about the vertical, in heading units; false when missing.
bool ObjectNodeGetAttachHeading(int iNumber, int iIndex, int iKind, int& iHeading);
