#pragma once

class NiNode;

// Loads the patch NIFs placed beside a zone piece and grafts their sub-trees
// into the loaded piece; true when at least one patch was applied.
// provisional: the full version finds the piece's patch files, loads each and replaces or adds its sub-trees
bool ApplyNifPatches(const char* piecePath, NiNode* pieceRoot);
