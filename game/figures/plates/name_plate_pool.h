#pragma once

#include "ui/framework/fonts/name_tag.h"

// The records behind the plate handles: each is the overhead text that is
// drawn above its object, with the plate's colour class, marks and filter
// kind.
struct NamePlateRecord {
    NameTag tag;
    int colourClass = 0;
    // The filter kind the plate was made with (2 player figures, 4 other
    // figures, 8 object nodes) and the one its colour class gives it now.
    int createdKind = 0;
    int filterKind = 0;
    bool targeted = false;
    bool inUse = false;
};

// The record of a handle 1..349, or none.
NamePlateRecord* FindNamePlate(int plate);
// Colours the plate by its class, or with the highlight colour while it is
// the target.
void ApplyNamePlateColour(NamePlateRecord& record);
// Derives the filter kind from the colour class and shows the plate when the
// filter holds its kind.
void ClassifyNamePlate(NamePlateRecord& record);
