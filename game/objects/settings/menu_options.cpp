#include "game/objects/settings/menu_options.h"

#include <string>

#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

const char* UserSettingsFile() { return GetFolderPath(kUserFolder, "user.dat"); }

}  // namespace

MenuOptionWords& MenuOptions() {
    static MenuOptionWords words;
    return words;
}

void LoadMenuOptions() {
    // provisional: the full version reads every option-menu section of user.dat into its option word
}

void SetMenuOption(int section, int item, int value) {
    // provisional: the full version writes the item under the option menu's own section and key names
    (void)section;
    (void)item;
    (void)value;
}

void WriteFirstRunDefaults() {
    // provisional: the full version also writes the "mmodefault" key bindings
    const std::string file = UserSettingsFile();
    IniSetInt(file.c_str(), "keyboard", "usemmo", 1);
    IniSetInt(file.c_str(), "keyboard", "CtrlModifier", 1);
    IniSetInt(file.c_str(), "keyboard", "AltModifier", 1);
    IniSetInt(file.c_str(), "main", "torchmode", 1);
}
