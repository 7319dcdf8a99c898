#pragma once

class NiNode;

// The model node of a figure (the model field of its root's figure record);
// null for an empty index.
// provisional: the full version reads the figure table's root and its figure record
NiNode* GetFigureModel(int figure);
