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
