#pragma once

// What an object node carries besides its model: the figure shader of a
// figure on one of its parts, a label above it and its collision set-up.

// Puts the figure shader, untinted and tagged with the figure index, on the
// named node of the object node; nothing when either is missing.
void ObjectNodeApplyShader(int iIndex, int iFigure, const char* pcNode);
// A one-line name plate of the object kind hung under the node at the
// height; the plate's handle, 0 when the node is empty or no plate is free.
int ObjectNodeAddLabel(int iIndex, float fHeight, const char* pcText);
// Readies the node for the world's collision tests: every level of detail
// reaches the far distance, switches update their active child only, the
// node names set the collision codes, every object collides by its
// triangles, and the node "collisionswitch" takes the index into its name
// ("collisionswitchI%05d").
void ObjectNodeSetupCollision(int iIndex);
