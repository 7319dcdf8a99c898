#pragma once

#include <string>

// The overhead name plates of creatures and player figures: their text,
// colour and height.

// What a plate of an object shows.
struct NamePlateLines {
    bool wanted = false;  // names shown, selectable and named
    int kind = 4;         // 2 player figures, 4 everything else
    int height = 75;
    bool caption = false;  // a guardian caption replaces the names
    std::string line1, line2, line3;
};

// The localized caption of a guardian: 2 "forest heart", 3 "fossil
// guardian"; empty otherwise.
std::string GetGuardianCaption(int captionType);
// The plate's lines from the object's five names: "prefix name last", then
// the extra line and the guild line "<guild>" (or only the guild line); a
// caption-3 object, or an enemy with caption 2, shows its caption alone.
NamePlateLines ComposeNamePlate(int object);
// Names are shown, the object is selectable and has a name.
bool WantsNamePlate(int object);
// Rebuilds the object's plate on its figure (clearing the old one first);
// no plate without a figure or when none is wanted.
void CreateNamePlate(int object);
// The height the object's plate belongs at: two thirds of its size lying or
// in a low posture, its size (or two thirds on most mounts) mounted, 30
// above it on a horse, half of it dead.
int NamePlateHeightFor(int object);
