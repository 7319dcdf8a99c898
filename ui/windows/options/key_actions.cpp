/*
 * Supplies the names and the row order for a list of key bindings. BuildRowTable flattens the
 * category lists into one table whose rows hold an action, a header mark or a blank mark, with a
 * second array giving the category of header rows. KeyConfigRowTable and GetCategoryName share
 * that table. Action numbers index both kNames and the bindings in Input(), so moving an entry in
 * kNames changes which action it names.
 */
#include "ui/windows/options/key_actions.h"

#include <cstdio>

#include "game/play/input/input_state.h"
#include "game/play/input/key_states.h"
#include "util/string_table.h"

namespace {

struct NamedText {
    const char* text;
    int id;
};

// By action; id 0 has no name.
constexpr NamedText kNames[kActionCount] = {
    {"Move Forward", 180}, {"Move Backward", 182}, {"Turn Left", 184}, {"Turn Right", 185},
    {"Jump/Up", 130}, {"Down", 923}, {"Strafe Toggle", 922}, {"Walk", 131},
    {"Strafe Left", 186}, {"Strafe Right", 187}, {"Help", 134}, {"Select/Open", 193},
    {"Look up", 136}, {"Look Down", 137}, {"Reset Camera", 138}, {"", 0},
    {"", 0}, {"", 0}, {"Mouselook Toggle", 2013}, {"Toggle Names", 140},
    {"Move Forward", 180}, {"Get Item", 2010}, {"Torch", 143}, {"Chat", 144},
    {"Nearest Enemy", 203}, {"Nearest Friend", 205}, {"Nearest Object", 204}, {"Attack Mode", 197},
    {"Show Spells", 149}, {"Sell", 150}, {"Show Stats", 200}, {"Show Inventory", 199},
    {"Show Group", 201}, {"Move Backward", 182}, {"Use Item", 965}, {"Last Attacker", 966},
    {"Reply", 155}, {"Chat Logging", 2012}, {"Destroy Item", 195}, {"Mouse Look", 158},
    {"Show Skills", 159}, {"Show Combat", 160}, {"Run Lock", 192}, {"Consider", 162},
    {"Ground Target", 163}, {"Target Group #1", 2014}, {"Target Group #2", 2015}, {"Target Group #3", 2016},
    {"Target Group #4", 2017}, {"Target Group #5", 2018}, {"Target Group #6", 2019}, {"Target Group #7", 2020},
    {"Target Group #8", 2021}, {"Chat Page Up", 216}, {"Chat Page Down", 217}, {"Sys Page Up", 218},
    {"Sys Page Down", 219}, {"Sit/Stand", 188}, {"Perf. Meter", 177}, {"Compass", 178},
    {"Information/Delve", 179}, {"Pan Camera", 2009}, {"Follow", 967}, {"Stick", 968},
    {"Face", 969}, {"Craft/Salvage", 2023}, {"Sprint", 971}, {"Command Window", 1016},
    {"Right Hand Weapon", 1309}, {"Two Handed Weapon", 1310}, {"Ranged Weapon", 1311}, {"Use Item 2nd", 1698},
    {"Nearest Loot", 1739}, {"", 0}, {"", 0}, {"", 0},
    {"", 0}, {"", 0}, {"Mouse Pan", 2094}, {"Map Window", 2095},
    {"Toggle Interface", 2096}, {"Realm War Map", 2097}, {"Quest Journal", 2098}, {"Run Lock", 192},
    {"Show Character Info", 2246}, {"", 0}, {"", 0}, {"", 0},
    {"", 0}, {"", 0},
};

// Shorter lists are padded with zeros, and 0 is a real action, Move Forward. So count must match
// the numbers written, or the list gains false entries or loses its last ones.
struct Category {
    NamedText name;
    std::array<int, 19> actions;
    int count;
};

// A name can occur under two actions, such as 0 and 20 for Move Forward, each with its own
// binding.
constexpr Category kCategories[] = {
    {{"   Movement", 2069}, {0, 20, 1, 33, 2, 3, 6, 8, 9, 4, 5, 57, 7, 42, 83, 66, 62, 63, 64}, 19},
    {{"   Combat", 2070}, {68, 69, 70, 27}, 4},
    {{"   Targeting", 2071}, {43, 72, 26, 24, 25, 35, 44, 45, 46, 47, 48, 49, 50, 51, 52}, 15},
    {{"   Interaction", 2072}, {11, 38, 34, 71, 65, 21, 29}, 7},
    {{"   Camera", 2073}, {14, 61, 18, 39, 78, 12, 13}, 7},
    {{"   Chat", 2074}, {53, 54, 55, 56, 36, 37}, 6},
    {{"   Show", 2075}, {31, 84, 30, 32, 28, 40, 41}, 7},
    {{"   Misc", 2076}, {22, 19, 10, 58, 59, 60, 67, 79, 81, 82, 80}, 11},
};

struct RowTable {
    std::array<int, kKeyConfigRows> action{};
    std::array<int, kKeyConfigRows> category{};
};

// Lays out a header and the actions per category, with a blank before each category but the first:
// 8 + 76 + 7 = 91 rows. kKeyConfigRows has to be at least that and must keep up when actions are
// added.
RowTable BuildRowTable()
{
    RowTable kTable;
    // -1 marks rows that are no header, since 0 is the Movement category.
    kTable.category.fill(-1);
    int iRow = 0;
    for (int c = 0; c < static_cast<int>(std::size(kCategories)); ++c) {
        if (c > 0)
            kTable.action[static_cast<size_t>(iRow++)] = kKeyRowBlank;
        // Movement fills rows 0 to 19, so the first blank is row 20 and the Combat header row 21.
        kTable.category[static_cast<size_t>(iRow)] = c;
        kTable.action[static_cast<size_t>(iRow++)] = kKeyRowHeader;
        for (int a = 0; a < kCategories[c].count; ++a)
            kTable.action[static_cast<size_t>(iRow++)] = kCategories[c].actions[static_cast<size_t>(a)];
    }
    return kTable;
}

const RowTable& Rows()
{
    // Built on the first call and kept until the program ends, so the reference from
    // KeyConfigRowTable stays valid.
    static const RowTable s_kRows = BuildRowTable();
    return s_kRows;
}

}  // namespace

const std::array<int, kKeyConfigRows>& KeyConfigRowTable() { return Rows().action; }

const char* GetActionName(int iAction)
{
    // Numbers in range but without a name, such as 15, are told by id 0.
    if (iAction < 0 || iAction >= kActionCount || kNames[iAction].id == 0)
        return "";
    return GetGameText(kNames[iAction].text, static_cast<std::uint16_t>(kNames[iAction].id));
}

const char* GetCategoryName(int iRow)
{
    // Action rows, blank rows and rows out of range all come to -1 and get the ERROR text.
    const int iCategory = iRow >= 0 && iRow < kKeyConfigRows ? Rows().category[static_cast<size_t>(iRow)] : -1;
    if (iCategory < 0)
        return GetGameText("ERROR", 1210);
    const NamedText& kName = kCategories[iCategory].name;
    return GetGameText(kName.text, static_cast<std::uint16_t>(kName.id));
}

// The prefixes have a fixed order: Ctrl and Shift together put "Ctrl-SH-" before the key's name.
std::string KeyBindingText(int iKey, int iFlags)
{
    std::string kText;
    if (iFlags & kModifierCtrl)
        kText += "Ctrl-";
    if (iFlags & kModifierAlt)
        kText += "Alt-";
    if (iFlags & kModifierShift)
        kText += "SH-";
    return kText + KeyTableName(iKey);
}

void KeyBindingName(int iAction, char* pcOut, std::size_t uiSize)
{
    if (!pcOut || uiSize == 0)
        return;
    // Cleared first so that an action out of range leaves an empty string. A longer text is cut to
    // uiSize - 1 characters.
    pcOut[0] = '\0';
    if (iAction < 0 || iAction >= kActionCount)
        return;
    const KeyBinding& kBinding = Input().keyBindings[static_cast<size_t>(iAction)];
    std::snprintf(pcOut, uiSize, "%s", KeyBindingText(kBinding.key, kBinding.mask).c_str());
}
