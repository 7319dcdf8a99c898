#pragma once

class NiAVObject;
class NiNode;

// Patch NIFs placed beside a zone piece correct it after release: for a
// piece loaded from "<folder><name>.<ext>", the packs "<folder><name>_p00.npk"
// to "_p09.npk" (contiguous from _p00) each hold "<name>_pNN.nif", whose
// first top-level object must be a node.
//
// A path patch holds an object named "__patch_" followed by a comma-separated
// path p1,...,pn: the object takes the name pn and its children land under the
// piece's object found along the same path. A named patch (without such an
// object) swaps the piece's "pickee", "collidee", "bounding" and "visible"
// parts for its own, keeping each replaced part's placement.

// True when at least one patch file applied.
bool ApplyNifPatches(const char* piecePath, NiNode* pieceRoot);
// One patch file (the NIF path; its pack is the path with extension "npk").
bool ApplyNifPatchFile(const char* patchPath, NiNode* pieceRoot);
// Grafts the children of patchNode into target, each replacing the first
// same-named object of target's tree when that is a direct child of target;
// with keepPlacement the child takes the replaced one's translation and
// rotation.
void ReplaceChildren(NiAVObject* target, NiNode* patchNode, bool keepPlacement);
