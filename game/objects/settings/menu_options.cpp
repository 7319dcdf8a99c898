#include "game/objects/settings/menu_options.h"

#include <string>

#include "game/objects/input/key_bindings.h"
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
    StoreFirstRunKeyBindings();
    IniSetInt(UserSettingsFile(), "main", "torchmode", 1);
}
