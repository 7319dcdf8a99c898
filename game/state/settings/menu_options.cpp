/*
 * Turns the stored choice indexes of the option menus into the values the client runs on, and
 * keeps the login fields in the same settings file. A load walks a constant table of menus, looks
 * up each item's index and writes the matching value through a member pointer into one shared set
 * of words. The adapter traits must be set before a load, because they decide which card profile
 * is read. Storing an option changes only the file; the words follow at the next load.
 */
#include "game/state/settings/menu_options.h"

#include <array>
#include <cstdio>

#include "game/state/settings/client_sleep_mode.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_batch.h"
#include "util/ini/ini_file.h"

namespace {

// One item of an option menu: its choices' values in index order and the
// value it sets (none for navigation entries).
struct MenuItem {
    // Only the first count entries are choices; the rest of the array is zero-filled and is not
    // selected.
    std::array<int, 12> values;
    int count;
    int MenuOptionWords::*bound;
};

struct MenuSectionTable {
    const char* name;
    std::array<MenuItem, 9> items;
    int count;
};

// A null member pointer must not be applied to an object, so the load compares with this before it
// stores.
constexpr int MenuOptionWords::*kNone = nullptr;

// The option menus. Only the values of the choices matter to the client;
// their labels are the interface's.
const MenuSectionTable kMenus[kMenuSectionCount] = {
    {"resolution", {{{{6}, 1, kNone}, {{1, 2, 3, 4, 5}, 5, &MenuOptionWords::screenSize}}}, 2},
    {"game",
     {{{{6}, 1, kNone},
       {{1, 0}, 2, &MenuOptionWords::mouseCapture},
       {{1, 2, 0}, 3, &MenuOptionWords::mouseLook},
       {{0, 1, 2}, 3, &MenuOptionWords::mouseSensitivity}}},
     4},
    {"configure",
     {{{{1}, 1, kNone},
       {{3}, 1, kNone},
       {{11}, 1, kNone},
       {{20}, 1, kNone},
       {{32}, 1, kNone},
       {{36}, 1, kNone},
       {{37}, 1, kNone},
       {{38}, 1, kNone}}},
     8},
    {"performance",
     {{{{6}, 1, kNone},
       {{2, 1, 0}, 3, &MenuOptionWords::clipPlane},
       {{0, 1, 2, 3}, 4, &MenuOptionWords::figureLod},
       {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, &MenuOptionWords::figureClip},
       {{33}, 1, kNone},
       {{35}, 1, kNone},
       {{0, 1}, 2, &MenuOptionWords::windowed},
       {{0, 1, 3}, 3, &MenuOptionWords::precache},
       {{0, 1, 2}, 3, &MenuOptionWords::sleepMode}}},
     9},
    {"shadows",
     {{{{32}, 1, kNone},
       {{0, 1, 2}, 3, &MenuOptionWords::shadow},
       {{3, 0, 1, 2, 4}, 5, &MenuOptionWords::shadowCasters}}},
     3},
    {"water",
     {{{{32}, 1, kNone},
       {{0, 1, 2}, 3, &MenuOptionWords::quality},
       {{2, 1, 0}, 3, &MenuOptionWords::reflectionSize},
       {{0, 1, 2}, 3, &MenuOptionWords::reflectionInterval}}},
     4},
    {"interface",
     {{{{6}, 1, kNone},
       {{3, 4, 5, 6, 0, 1, 2, 7}, 8, &MenuOptionWords::skin},
       {{1, 0}, 2, &MenuOptionWords::chatFont}}},
     3},
    {"sound",
     {{{{6}, 1, kNone},
       {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 11, &MenuOptionWords::soundVolume},
       {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 11, &MenuOptionWords::musicVolume},
       {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 11, &MenuOptionWords::ambientVolume},
       {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 11, &MenuOptionWords::ambientMusicVolume}}},
     5},
    {"sundrift_internal",
     {{{{6}, 1, kNone},
       {{1, 0, 2}, 3, &MenuOptionWords::tree},
       {{1, 0}, 2, &MenuOptionWords::terrain},
       {{1, 0}, 2, &MenuOptionWords::interfaceChoice},
       {{1, 0}, 2, &MenuOptionWords::hardwareFigures},
       {{0, 1}, 2, &MenuOptionWords::waterCompat}}},
     6},
};

// The reflection choices are sizes and intervals.
int ReflectionSize(int choice) { return choice == 2 ? 512 : (choice == 1 ? 256 : 128); }
// Takes the choice's value, not its stored index; anything but 1 or 2 gives the shortest interval.
int ReflectionInterval(int choice) { return choice == 2 ? 10 : (choice == 1 ? 5 : 2); }

AdapterTraits g_adapter;


void ItemKey(int item, char (&key)[16]) { std::snprintf(key, sizeof(key), "item%d", item); }

bool ValidItem(int section, int item) {
    return section >= 0 && section < kMenuSectionCount && item >= 0 && item < kMenus[section].count;
}

}  // namespace

MenuOptionWords& MenuOptions() {
    static MenuOptionWords words;
    return words;
}

int ShadowTextureExponent(int shadowChoice) {
    constexpr int kHighDetail = 0;
    constexpr int kLowDetail = 1;
    switch (shadowChoice) {
        case kHighDetail: return 10;
        case kLowDetail: return 9;
        default: return 0;
    }
}

const char* MenuSectionName(int section) {
    return section >= 0 && section < kMenuSectionCount ? kMenus[section].name : nullptr;
}

int MenuItemChoiceCount(int section, int item) {
    return ValidItem(section, item) ? kMenus[section].items[item].count : -1;
}

// Returns the raw stored index, which may lie outside the item's choices; the load does the range
// check. Each source is tried only when the one before reports no value, so a user's 0 still hides
// a 2 in menu.dat.
int GetMenuOption(int section, int item) {
    const char* name = MenuSectionName(section);
    if (name == nullptr) return 0;
    char key[16];
    ItemKey(item, key);
    int index = 0;
    if (IniGetInt(UserSettingsPath().c_str(), name, key, &index, 0, false)) return index;
    if (IniGetInt(SelectCardProfile(), name, key, &index, 0, false)) return index;
    if (IniGetInt("menu.dat", name, key, &index, 0, false)) return index;
    return 0;
}

// Neither the item nor the index is checked, and MenuOptions() stays as it was.
void SetMenuOption(int section, int item, int index) {
    const char* name = MenuSectionName(section);
    if (name == nullptr) return;
    char key[16];
    ItemKey(item, key);
    IniSetInt(UserSettingsPath().c_str(), name, key, index);
}

void RestrictSkinChoice() {
    // The -1 default makes a missing skin count as a disallowed one, so index 0 is written and the
    // card profile and menu.dat then have no say in the skin.
    int skin = -1;
    IniGetInt(UserSettingsPath().c_str(), "interface", "item1", &skin, -1, false);
    if (skin != 0 && skin != 4 && skin != 7) IniSetInt(UserSettingsPath().c_str(), "interface", "item1", 0);
}

void LoadMenuOptions() {
    // Runs first so that the loop below already reads the corrected skin index.
    RestrictSkinChoice();
    MenuOptionWords& words = MenuOptions();
    for (int section = 0; section < kMenuSectionCount; ++section) {
        const MenuSectionTable& table = kMenus[section];
        for (int item = 0; item < table.count; ++item) {
            const MenuItem& entry = table.items[item];
            int index = GetMenuOption(section, item);
            // Indexes beyond the choices (and negative ones, only in a
            // hand-edited file) select the first choice.
            if (index < 0 || index >= entry.count) index = 0;
            // For example, index 0 of the clip plane item stores 2, and index 2 stores 0.
            if (entry.bound != kNone) words.*entry.bound = entry.values[index];
        }
    }
    // The loop left choice values here, which now become pixels and frames: reflection size index
    // 0 gives value 2 and so 512 pixels. A repeated load works because the loop writes the choice
    // values again first.
    words.reflectionSize = ReflectionSize(words.reflectionSize);
    words.reflectionInterval = ReflectionInterval(words.reflectionInterval);
    gClientSleepMode = words.sleepMode;
}

void SetAdapterTraits(const AdapterTraits& traits) { g_adapter = traits; }

const char* SelectCardProfile() {
    // The order matters when several bits are set: bit 4 wins over bit 6, and both win over bits 5
    // and 9. Shader versions count only when none of these is set; pixel 1 with vertex 2 gives
    // gffx5200.dat, pixel 1 with vertex 1 gives gf2.dat.
    const std::uint32_t quirks = g_adapter.quirks;
    if (quirks & (1u << 4)) return "gf3.dat";
    if (quirks & (1u << 6)) return "gffx5200.dat";
    if (quirks & ((1u << 5) | (1u << 9))) return "gf4.dat";
    if (g_adapter.pixelShaderMajor >= 1 && g_adapter.vertexShaderMajor > 1) return "gffx5200.dat";
    return "gf2.dat";
}

void EncodeSavedField(std::string& text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte of 255 stays, since adding one would wrap to 0 and end the text early when it is
        // written as a C string. "abc" becomes "bcd".
        if (byte < 255) c = static_cast<char>(byte + 1);
    }
}

std::string DecodeSavedField(const std::string& text) {
    std::string plain = text;
    for (char& c : plain) c = static_cast<char>(static_cast<unsigned char>(c) - 1);
    return plain;
}

void SaveLoginFields(const char* account, bool save) {
    const std::string file = UserSettingsPath();
    IniWriteBatch batch(file.c_str());
    std::string stored = save && account != nullptr ? account : "";
    EncodeSavedField(stored);
    IniSetString(file.c_str(), "main", "account", stored.c_str());
    IniSetInt(file.c_str(), "main", "saveinfo", save ? 1 : 0);
    // The two-byte buffer only serves to learn whether an entry exists; its content is not used.
    // Blanking on that condition avoids adding an empty password key.
    char password[2];
    if (IniGetString(file.c_str(), "main", "password", password, sizeof(password), nullptr, false))
        IniSetString(file.c_str(), "main", "password", "");
}

std::string LoadSavedAccount() {
    char stored[256];
    IniGetString(UserSettingsPath().c_str(), "main", "account", stored, sizeof(stored), "", false);
    return DecodeSavedField(stored);
}
