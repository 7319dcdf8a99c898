#pragma once

class NiNode;

// Name plates: a fixed pool of overhead texts addressed by handle 1..349 (0
// is no plate). Each plate has a colour class (the relation colours 1..13),
// a filter kind and the target mark; the name filter shows the plates whose
// kind it holds.

inline constexpr int kNamePlateHandles = 350;
// The colour class of dead objects and of the special plate.
inline constexpr int kSpecialPlateKind = 8;

// Filter kinds, one bit a plate.
enum NamePlateFilterKind : int {
    kPlateSelf = 1,
    kPlatePlayers = 2,
    kPlateMonsters = 4,
    kPlateObjects = 8,
    kPlateGuild = 16,
    kPlateGroup = 32,
    kPlateEnemies = 64,
    kPlateFilterAll = 255,
};

// Builds the first free plate with up to three lines (null or empty lines
// are absent), the filter kind it starts with, its colour class, the text
// scales and the distance factor of its fade; 0 when all plates are in use.
int CreateNamePlateRecord(const char* text, const char* secondLine, const char* thirdLine, int plateKind,
                          int colourClass, float scaleX, float scaleY, float size);
// Detaches the plate from the figure or node it hangs under and frees it.
void NamePlateClear(int plate);
// The plate's scene node, none for a free or unbuilt plate.
NiNode* NamePlateGetNode(int plate);
// The plate's filter kind; 0 for other handles.
int NamePlateGetFilterKind(int plate);
// Whether the name filter lets the plate show.
bool IsNamePlateShown(int plate);
// Stores the colour class of a plate 1..349, recolours and reclassifies it;
// other handles are ignored.
void NamePlateSetKind(int colourClass, int plate);
// The colour class of a plate 1..349; 0 for any other handle.
int GetNamePlateKind(int plate);

// Re-applies the filter to every plate.
void NamePlatesRefreshVisibility();
// Re-applies every plate's colour.
void NamePlatesRefreshColours();
// 1 coloured names, 0 classic ones: picks the colour table and recolours.
void NamePlatesSetStyle(int style);
int NamePlatesStyle();
// Sets (on) or clears the kinds in the name filter and re-applies it.
void NamePlatesSetFilter(int bits, bool on);
int NamePlatesFilter();
// Shows or hides an enemy's plate (kind 64 only), within the name filter.
void NamePlateShowEnemy(int plate, bool show);

// Recomputes the height of the object's name plate from its size, seat,
// mount and death state.
void UpdateNamePlateHeight(int object);
// Applies the relation colour to the name plate of every object that has one.
void RefreshAllNamePlateColors();
