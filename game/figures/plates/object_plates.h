#pragma once

#include <string>

// The overhead name plates of creatures and player figures: their text,
// colour and height.

// What a plate of an object shows.
struct NamePlateLines {
    // Names shown, selectable, named, not kept from plates by the service
    // and, when marked, seen by a privileged viewer.
    bool wanted = false;
    int kind = 4;  // 2 player figures, 4 everything else
    int height = 75;
    // The main line, then the extra line and the guild line "<guild>" (or
    // only one of them); empty lines are absent.
    std::string lines[3];
};

// The localized caption of a guardian: 2 "forest heart", 3 "fossil
// guardian"; empty otherwise.
std::string GetGuardianCaption(int captionType);
// The plate's lines from the object's five names: "prefix name last" (a
// marked object "[name]-DOR last"), then the extra line and the guild line;
// a guardian the player may attack shows its caption alone.
NamePlateLines ComposeNamePlate(int object);
// The player's own plate: name and last name, the extra line and the guild
// unless it is "None".
NamePlateLines ComposeOwnNamePlate(int object);
bool WantsNamePlate(int object);
// Clears the object's plate and, when one is wanted and the object has a
// figure, makes the composed one at its height; 1 when a plate was made.
int PutNamePlate(int object, const NamePlateLines& plate);
// PutNamePlate with the composed plate of the object.
void CreateNamePlate(int object);
// The height the object's plate belongs at: two thirds of its size lying or
// in a low posture, its size (or two thirds on most mounts) mounted, 30
// above it on a horse, half of it dead.
int NamePlateHeightFor(int object);
