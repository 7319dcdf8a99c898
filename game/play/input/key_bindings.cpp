/*
 * Keeps the table that ties each action to a key code and modifier mask, and turns both into text
 * for the player. BuildKeyNames fills the key-name table that the name functions read, so it has
 * to run before them. Loading takes the player's settings first and then fills the gaps from a
 * default layout; saving writes the whole table back. The lookups, loads and saves share the table
 * and modifier switches in Input(), so a binding changed there counts at once in the conflict
 * checks.
 */
#include "game/play/input/key_bindings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/play/input/input_state.h"
#include "game/play/input/key_states.h"
#include "game/state/notices/system_line.h"
#include "platform/window/key_names.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_batch.h"
#include "util/ini/ini_file.h"
#include "util/string_table.h"

namespace {

// An entry's position in kActionNames is its action number, so inserting one in the middle renames
// every later action. Row 0 marks an action without a name.
struct ActionText {
    const char* text;
    std::uint16_t row;
};

// Names of the actions (string row and English text); empty for actions
// without a name.
constexpr ActionText kActionNames[kActionCount] = {
    {"Forward", 128}, {"Back", 129}, {"Left", 114}, {"Right", 116}, {"Jump/Up", 130},
    {"Down", 923}, {"", 0}, {"Walk", 131}, {"Slide Left", 132}, {"Slide Right", 133},
    {"Help", 134}, {"Open", 135}, {"Look up", 136}, {"Look Down", 137}, {"Reset Camera", 138},
    {"", 0}, {"", 0}, {"", 0}, {"Mouse", 139}, {"Toggle Names", 140},
    {"Forward2", 141}, {"Get", 142}, {"Torch", 143}, {"Chat", 144}, {"Target Enemy", 145},
    {"Target Friend", 146}, {"Target Object", 147}, {"Combat Mode", 148}, {"Show Spells", 149}, {"Sell", 150},
    {"Stats", 151}, {"Inventory", 152}, {"Group", 153}, {"Back2", 154}, {"Use Item", 965},
    {"Last Attacker", 966}, {"Reply", 155}, {"ChatLog", 156}, {"Destroy", 157}, {"Mouse Look Toggle", 158},
    {"Show Skills", 159}, {"Show Combat", 160}, {"Runlock", 161}, {"Consider", 162}, {"Ground Target", 163},
    {"Target Group1", 164}, {"Target Group2", 165}, {"Target Group3", 166}, {"Target Group4", 167},
    {"Target Group5", 168}, {"Target Group6", 169}, {"Target Group7", 170}, {"Target Group8", 171},
    {"PageUp", 172}, {"PageDown", 173}, {"PageUpSys", 174}, {"PageDownSys", 175}, {"Sit", 176},
    {"Perf. Meter", 177}, {"Compass", 178}, {"Information/Delve", 179}, {"Pan Camera", 954}, {"Follow", 967},
    {"Stick", 968}, {"Face", 969}, {"Craft", 970}, {"Sprint", 971}, {"Command Window", 1016},
    {"Right Hand Weapon", 1309}, {"Two Handed Weapon", 1310}, {"Ranged Weapon", 1311},
    {"Use Item Secondary", 1743}, {"Nearest Loot", 1739}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0},
    {"Mouse Pan", 2094}, {"Map Window", 2095}, {"Toggle Interface", 2096}, {"Realm War Map", 2097},
    {"Quest Journal", 2098}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0},
};

struct FixedKeyName {
    int code;
    const char* text;
    std::uint16_t row;
};

// These codes and the ranges in HasSystemName don't overlap, and together they cover 0..104. Codes
// 105..108 are in neither, so their names stay empty.
constexpr FixedKeyName kFixedKeyNames[] = {
    {0, "UNSET", 92},        {1, "Escape", 93},        {14, "Backspace", 129},   {15, "Tab", 94},
    {28, "Enter", 95},       {29, "Ctrl", 96},         {39, "Colon", 97},        {40, "Quote", 98},
    {41, "Tilde", 99},       {42, "L-Shift", 100},     {43, "BackSlash", 101},   {53, "ForwardSlash", 102},
    {54, "R-Shift", 103},    {55, "PrintScreen", 104}, {56, "Alt", 105},         {57, "Space", 106},
    {58, "CAPS", 107},       {69, "NumLock", 108},     {70, "Scroll", 109},      {71, "Home", 110},
    {72, "Up", 111},         {73, "PgUp", 112},        {74, "Minus", 113},       {75, "Left", 114},
    {76, "Center", 115},     {77, "Right", 116},       {78, "Plus", 117},        {79, "End", 118},
    {80, "Down", 119},       {81, "PgDown", 120},      {82, "Insert", 121},      {83, "Delete", 122},
    {100, "Left Mouse", 125}, {101, "Right Mouse", 126}, {102, "Middle Mouse", 127}, {103, "Mouse4", 1740},
    {104, "Mouse5", 1741},   {109, "<No Key>", 1742},
};

// Codes that take the system's name of their scan code.
bool HasSystemName(int code) {
    return (code >= 2 && code <= 13) || (code >= 16 && code <= 27) || (code >= 30 && code <= 38) ||
           (code >= 44 && code <= 52) || (code >= 59 && code <= 68) || (code >= 84 && code <= 99);
}

// Room for 24 characters and the terminator; CopyName cuts longer names.
constexpr int kKeyNameSize = 25;
char g_keyNames[kKeyNameCount][kKeyNameSize] = {};

constexpr const char* kUnknown = "unknown";

std::string LayoutFile() { return GetFolderPath(kInstallFolder, "keyboard.dat"); }

// Action 7 gives "key07" and "shift07". The array references fix the buffer sizes, which leave
// room for four digits.
void KeyNamesOf(int action, char (&key)[8], char (&shift)[10]) {
    std::snprintf(key, sizeof(key), "key%02d", action);
    std::snprintf(shift, sizeof(shift), "shift%02d", action);
}

int ReadInt(const std::string& file, const char* section, const char* key) {
    // Starting at 0 makes a read that stores nothing count as kKeyUnbound, or as an empty mask.
    int value = 0;
    IniGetInt(file.c_str(), section, key, &value, 0, false);
    return value;
}

void CopyName(int code, const char* text) {
    std::snprintf(g_keyNames[code], kKeyNameSize, "%s", text);
}

}  // namespace

void BuildKeyNames() {
    for (auto& name : g_keyNames) name[0] = '\0';
    for (int code = 0; code < kKeyNameCount; ++code)
        if (HasSystemName(code)) CopyName(code, ScanCodeKeyName(code).c_str());
    for (const FixedKeyName& fixed : kFixedKeyNames) CopyName(fixed.code, GetGameText(fixed.text, fixed.row));
}

const char* KeyName(int code) {
    // Code 0 falls through to "unknown" here although the table holds "UNSET" for it; KeyTableName
    // returns that entry.
    if (code >= 1 && code <= kKeyMouse5) return g_keyNames[code];
    if (code == kKeyNoKey) return GetGameText("<No Key>", 1742);
    return kUnknown;
}

const char* KeyTableName(int code) {
    return code >= 0 && code < kKeyNameCount ? g_keyNames[code] : kUnknown;
}

const char* KeyComboName(int code, int mask) {
    // The next call overwrites the text, so use or copy it before asking for another combination.
    // With the English texts, code 57 with Ctrl and Shift gives "Ctrl-Shift-Space".
    static char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%s%s%s%s", (mask & kModifierCtrl) ? GetGameText("Ctrl-", 2195) : "",
                  (mask & kModifierAlt) ? GetGameText("Alt-", 2196) : "",
                  (mask & kModifierShift) ? GetGameText("Shift-", 1744) : "", KeyName(code));
    return buffer;
}

const char* ActionName(int action) {
    if (action < 0 || action >= kActionCount) return kUnknown;
    const ActionText& name = kActionNames[action];
    return name.row == 0 ? "" : GetGameText(name.text, name.row);
}

// The mask must match exactly: a key bound with Shift isn't found with mask 0. Code 0 would match
// an unbound action, so CheckBindable and LoadKeyBindings rule it out before they call this.
int FindActionByKey(int code, int mask) {
    const KeyBindingTable& table = Input().keyBindings;
    for (int action = 0; action < kActionCount; ++action)
        if (table[action].key == code && table[action].mask == mask) return action;
    return -1;
}

bool IsBindableKey(int code, int mask) {
    if (code <= 0) return false;
    switch (code) {
        // Among these are Escape, Enter, Quote, both Shift keys, ForwardSlash and Minus, refused
        // under every mask.
        case 1: case 27: case 28: case 40: case 42: case 53: case 54: case 74: case 88: return false;
        // Ctrl, and Alt below, can be bound only while it doesn't serve as a modifier.
        case 29: return !Input().ctrlModifier;
        case 56: return !Input().altModifier;
        // Home, End, the arrow keys and the two extra mouse buttons are accepted only without a
        // modifier.
        case 71: case 72: case 75: case 77: case 79: case 80: case 103: case 104: return mask == 0;
        default: return !(code >= 2 && code <= 11);
    }
}

// An action number, 0 included, means the pair is taken, so callers compare with kKeyFree instead
// of testing for zero. The holder may be the very action being rebound.
int CheckBindable(int code, int mask) {
    if (!IsBindableKey(code, mask)) return kKeyRefused;
    const int action = FindActionByKey(code, mask);
    return action >= 0 ? action : kKeyFree;
}

void ReportBindConflict(int result, int code, int mask, const char* suffix) {
    if (result == kKeyFree) return;
    if (result == kKeyRefused) {
        // A translated text must keep the placeholders in this order: key, then suffix. The text
        // for a taken key has the action's name between them.
        ShowSystemLine(GetGameText("The key '%s' may not be bound to an action. %s", 1745), KeyComboName(code, mask),
                       suffix);
        return;
    }
    ShowSystemLine(GetGameText("The key '%s' is already bound to '%s'. %s", 1746), KeyComboName(code, mask),
                   ActionName(result), suffix);
}

void LoadKeyBindings() {
    const std::string user = UserSettingsPath();
    KeyBindingTable& table = Input().keyBindings;
    char key[8];
    char shift[10];
    // The player's whole table is read before any default, so that a default can't take a key the
    // player gave to a higher-numbered action.
    for (int action = 0; action < kActionCount; ++action) {
        KeyNamesOf(action, key, shift);
        table[action] = KeyBinding{ReadInt(user, "keyboard", key), ReadInt(user, "keyboard", shift)};
    }
    Input().altModifier = ReadInt(user, "keyboard", "AltModifier") != 0 ? 1 : 0;
    Input().ctrlModifier = ReadInt(user, "keyboard", "CtrlModifier") != 0 ? 1 : 0;
    const char* defaults = ReadInt(user, "keyboard", "usemmo") != 0 ? "mmodefault" : "keyboard";
    // A Shift key can't be an action's key, so such a binding is cleared and becomes open to a
    // default below.
    for (KeyBinding& binding : table)
        if (binding.key == 42 || binding.key == 54) binding.key = kKeyUnbound;

    const std::string layout = LayoutFile();
    for (int action = 0; action < kActionCount; ++action) {
        // Only code 0 is filled. An action set to kKeyNoKey (109) stays without a key instead of
        // getting its default back.
        if (table[action].key != kKeyUnbound) continue;
        KeyNamesOf(action, key, shift);
        const int code = ReadInt(layout, defaults, key);
        if (code == 0) continue;
        const int mask = ReadInt(layout, defaults, shift);
        // The search sees the player's bindings and the defaults already placed. If the player
        // gave key 17, mask 0, to action 5 and the layout offers the same pair for action 0,
        // action 0 stays unbound.
        if (FindActionByKey(code, mask) < 0) table[action] = KeyBinding{code, mask};
    }
}

// Replaces the live table outright, without the Shift and duplicate checks of LoadKeyBindings; an
// action whose code reads as 0 becomes unbound.
void LoadKeyLayout(const char* section) {
    const std::string layout = LayoutFile();
    char key[8];
    char shift[10];
    for (int action = 0; action < kActionCount; ++action) {
        KeyNamesOf(action, key, shift);
        Input().keyBindings[action] = KeyBinding{ReadInt(layout, section, key), ReadInt(layout, section, shift)};
    }
}

void SaveKeyBindings() {
    const std::string user = UserSettingsPath();
    // Stays in scope until the function returns, so it spans all the writes below. During the
    // first run it is nested in the callers' batches for the same file.
    IniWriteBatch batch(user.c_str());
    char key[8];
    char shift[10];
    for (int action = 0; action < kActionCount; ++action) {
        KeyNamesOf(action, key, shift);
        IniSetInt(user.c_str(), "keyboard", key, Input().keyBindings[action].key);
        IniSetInt(user.c_str(), "keyboard", shift, Input().keyBindings[action].mask);
    }
    IniSetInt(user.c_str(), "keyboard", "CtrlModifier", Input().ctrlModifier ? 1 : 0);
    IniSetInt(user.c_str(), "keyboard", "AltModifier", Input().altModifier ? 1 : 0);
}

void StoreFirstRunKeyBindings() {
    const std::string user = UserSettingsPath();
    IniWriteBatch batch(user.c_str());
    // Makes later loads fill unbound actions from "mmodefault" instead of "keyboard".
    IniSetInt(user.c_str(), "keyboard", "usemmo", 1);
    LoadKeyLayout("mmodefault");
    // Saves the table just loaded, along with the modifier switches as they stand in Input().
    SaveKeyBindings();
    // These two writes must follow SaveKeyBindings, which would otherwise overwrite them with the
    // current switches. The switches in memory don't change here; LoadKeyBindings sets them from
    // the file.
    IniSetInt(user.c_str(), "keyboard", "CtrlModifier", 1);
    IniSetInt(user.c_str(), "keyboard", "AltModifier", 1);
}

void WriteFirstRunDefaults() {
    IniWriteBatch batch(UserSettingsPath().c_str());
    StoreFirstRunKeyBindings();
    IniSetInt(UserSettingsPath().c_str(), "main", "torchmode", 1);
}
