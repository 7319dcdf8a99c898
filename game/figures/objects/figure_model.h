#pragma once

class NiNode;

// The root node of a figure; null for an empty index.
NiNode* GetFigureRootNode(int figure);

// The model node of a figure (the model field of its root's figure record);
// null for an empty index.
NiNode* GetFigureModel(int figure);

// The node of a world item "Item%04d" by its object-node index; null for an
// empty index.
// provisional: the full version reads the object-node table
NiNode* GetObjectNodeModel(int objectNode);
