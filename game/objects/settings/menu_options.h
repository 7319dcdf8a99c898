#pragma once

// The option menu's values in user.dat and the first-run defaults.

// The option words bound to the option menu.
struct MenuOptionWords {
    int quality = 0;  // 1 selects the old river mode, 2 figure mode 1
    int shadow = 0;   // 2 selects the old shadow mode
    int terrain = 1;  // 0 selects the old terrain mode
    int tree = 1;     // 0: the tree option is off
};
MenuOptionWords& MenuOptions();

// Reads the option-menu sections of user.dat into their option words.
void LoadMenuOptions();
// Writes one option-menu item to user.dat.
void SetMenuOption(int section, int item, int value);
// Writes the first-run defaults to user.dat in the application-data user
// folder: [keyboard] "usemmo"=1, the "mmodefault" key bindings,
// "CtrlModifier"=1, "AltModifier"=1 and [main] "torchmode"=1.
void WriteFirstRunDefaults();
