#pragma once

#include <cstdint>

// What the held-item code reads of an item's objects.csv row and of the
// wearer's monsters.csv row, by column.

struct HeldItemRow {
    int model = 0;       // item-catalogue model
    bool stowable = false;  // can hang at its sheath
    bool shield = false;    // hangs at a shield node
    int hand = 0;           // 1 always the left hand; 2 the left hand while sheathed
    int weaponKind = 0;
    int emblemTexture = 0;
    bool emblemMode = false;
    int scalePercent = 0;   // 0 means 100
};
HeldItemRow GetHeldItemRow(int row);

struct HeldItemRules {
    bool noHeldItems = false;
    int rightOverride = 0;  // objects.csv rows used instead of the object's own
    int leftOverride = 0;
    bool activeOnly = false;
    int heldScalePercent = 0;  // 0 means 100
    int shieldScalePercent = 0;
};
HeldItemRules GetHeldItemRules(int monster);
