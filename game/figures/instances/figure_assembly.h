#pragma once

#include "engine/core/object/object_ref.h"

class FigureTemplate;
class NiNode;

// Material-filter arguments of a fig3 assembly: mode 1 filters the barding
// meshes of the record with the three keys (each 0 or more).
struct FigureMaterialKeys {
    int iMode = 0;
    int aiKeys[3] = {-1, -1, -1};
};

// Shows, for every part slot with a part number (hair excepted), the object
// named by slot and suffix and hides the other objects of that slot.
void SelectTemplateParts(FigureTemplate& kTemplate, NiNode* pkModel);
// A fig3 figure: a copy of the template's skeleton with each part slot's
// partial model (chosen through the catalogue's part map) bound to it. While
// body parts are combined, legs and boots, arms and gloves, and hair and body
// are merged pairwise into single meshes, except the pairs whose bit is set
// in the exceptions (2, 1 and 4) and pairs with a side missing.
// With material mode 1 and a mesh-material record of the keys, the body
// keeps the record's first list of meshes, the cloak its second, the hair
// what neither names.
ObjectRef<NiNode> AssembleFig3Figure(FigureTemplate& kTemplate, int iMergeExceptions,
                                     const FigureMaterialKeys& kMaterial);
