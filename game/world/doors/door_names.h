#pragma once

#include <cstdint>

class NiAVObject;

// What the name of a zone-scenery node says about it: a door, an animated
// object or a tree, its number (or whole id), and the frames and distances
// a door or animation plays with.

enum DoorNodeKind : std::int16_t {
    kNotDoorNode = 0,
    kPlainDoor = 1,
    kAnimation = 2,
    kStateDoor = 3,
    kSecondAnimation = 4,
    kTreeNode = 99,
};

inline constexpr int kDefaultDoorFrames = 15;
inline constexpr int kDefaultAnimationDistance = 8000;
inline constexpr int kFarAnimationDistance = 16000;

struct DoorName {
    DoorNodeKind kind = kNotDoorNode;
    // The number in characters 5 to 7 (trees: the number after "skytree").
    int number = 0;
    // A name of exactly 13 characters gives the whole id from character 5 on.
    bool hasWholeId = false;
    std::int32_t wholeId = 0;
    // Plain doors: "-frames" at position 8 and "-middle" at position 12.
    int frames = 0;
    int middleFrame = 0;
    bool framesInName = false;
    bool middleInName = false;
    // Animations: the number after "-" at position 8, when there.
    bool distanceInName = false;
    int distance = 0;
};

// The kind and numbers of a name; kNotDoorNode for a name without a door,
// animation or tree prefix.
DoorName ParseDoorName(const char* name);

// A door or animation whose number is 0 and that gives no whole id is not
// taken (trees always are).
bool IsTakenDoorName(const DoorName& name);

// The number following a key in text: "key=12" or "key 12" (case ignored);
// false when the key is absent.
bool FindKeyedNumber(const char* text, const char* key, int* value);

// A state door child's word ("Closed", "Opening", "Open", "Closing"), 0 to 3,
// or -1; frames is the number of "-NNN" right after the word, else 0.
int StateChildOfName(const char* name, int* frames);
