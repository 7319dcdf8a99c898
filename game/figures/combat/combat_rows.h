#pragma once

// What combat presentation reads of the style, weapon and monster rows.

// styles.csv rows 1..999: the style's attacker action (0 none), whether it
// takes the default style of the weapon kind instead.
int GetStyleAttackerAction(int style);
bool StyleUsesWeaponDefault(int style);
// The default style of a weapon kind.
int DefaultStyleOfWeaponKind(int weaponKind);

// The weapon sound set of an objects.csv row.
int GetWeaponSoundSet(int item);
// The creature sound set and the default weapon sound set of a monster.
int GetCreatureSoundSet(int monster);
int GetMonsterWeaponSoundSet(int monster);

// The weapon trail of a style: trail number, duration (ms), the value passed
// to the effect slot and the colour; the defaults (3, 1000, 200, white) stand
// in for zero values and for rows outside 1..999.
struct StyleTrail {
    int number = 3;
    int durationMs = 1000;
    int value = 200;
    int red = 255;
    int green = 255;
    int blue = 255;
};
StyleTrail GetStyleTrail(int style);
