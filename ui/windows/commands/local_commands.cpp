/*
 * Carries out the slash commands for merchant buying, craft realm, spell effects, name plates and
 * sleep mode. The handlers turn the split words into a number, an option value or a bit mask and
 * pass it to the game or the interface. Option words are matched by short prefixes against small
 * tables, where the first match wins. Craft realm and effects read word 1 without a count, so the
 * caller must hand over cleared records that include it.
 */
#include "ui/windows/commands/local_commands.h"

#include <cctype>
#include <cstring>

#include "game/figures/plates/name_plates.h"
#include "game/state/settings/client_sleep_mode.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_training.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/windows/commands/command_hooks.h"
#include "util/string_table.h"
#include "util/text/number_text.h"

namespace {

constexpr int kMerchantDrag = 6;
constexpr int kMerchantItems = 150;
constexpr int kMostBought = 100;
constexpr int kAllNames = 255;

struct NamedValue {
    const char* name;
    std::uint16_t id;  // 0: the name is not localised
    int value;
};

const char* NameText(const NamedValue& option, bool localised) {
    return localised && option.id != 0 ? GetGameText(option.name, option.id) : option.name;
}

// The first option word 1 matches (by its name or its localised name) with
// the prefix length; null for none.
template <std::size_t N>
const NamedValue* MatchOption(const NamedValue (&options)[N], std::size_t n, const char* word) {
    for (const NamedValue& option : options) {
        // Both names are tried in any language, so the fixed words keep working beside the
        // translated ones.
        if (MatchCommandPrefix(n, word, option.name) || MatchCommandPrefix(n, word, NameText(option, true))) {
            return &option;
        }
    }
    return nullptr;
}

// By the names shown here the initials decide: "g" gives 3 and "o" gives 4. A new option needs an
// initial of its own, or an earlier row takes its word.
const NamedValue kEffectOptions[] = {
    {"All", 1115, 0}, {"Self", 1123, 1}, {"None", 248, 2}, {"Group", 854, 3}, {"Others", 0, 4},
};

}  // namespace

int NumberAfterName(const CommandWord& word, std::size_t nameLength) {
    // Must be longer than the name: "&mbuy" alone gives 0, while "&mbuy25" is read from character
    // 5 on and gives 25.
    return std::strlen(word.text) > nameLength ? ParseInt(word.text + nameLength) : 0;
}

void MerchantBuyCommand(const CommandWord* words, int count) {
    int amount = count > 1 ? CommandNumber(words[1]) : 0;
    // A 0 from word 1, be it missing or no number, falls back to digits joined to the command, so
    // "&mbuy 20" and "&mbuy20" both give 20.
    if (amount == 0) amount = NumberAfterName(words[0], std::strlen("&mbuy"));
    if (amount <= 0) {
        CommandSystemMessage("%s", GetGameText("Use: /mbuy # (while holding a merchant item on your cursor)", 1159));
    } else if (amount > kMostBought) {
        CommandSystemMessage("%s", GetGameText("You may only buy up to 100 items at a time.", 1160));
    } else {
        int kind = 0;
        const int item = IFM_GetDraggedObject(&kind);
        // Only a merchant drag with an item index of 0 to 149 is accepted. The drag then ends even
        // when no send hook is set.
        if (kind == kMerchantDrag && item >= 0 && item < kMerchantItems) {
            if (GetCommandHooks().sendMerchantBuy != nullptr) GetCommandHooks().sendMerchantBuy(item, amount);
            IFM_CancelDrag();
        } else {
            CommandSystemMessage("%s", GetGameText("You must have a merchant item on your cursor to /mbuy something.", 1158));
        }
    }
}

void CraftRealmCommand(const CommandWord* words) {
    static const NamedValue kRealms[] = {{"rur", 943, 1}, {"zaz", 944, 2}, {"diz", 945, 3}};
    static const char* const kMessages[] = {"Setting Craft Realm to Ruroro", "Setting Craft Realm to Zazired",
                                            "Setting Craft Realm to Dizazaze"};
    for (const NamedValue& realm : kRealms) {
        if (!MatchCommandPrefix(1, words[1].text, realm.name)) continue;
        IFM_SetRecipeRealm(realm.value);
        // Realm values run from 1 and the messages from 0, so "zaz" with value 2 takes message 1.
        // Rows and messages must stay in the same order.
        CommandSystemMessage("%s", GetGameText(kMessages[realm.value - 1], realm.id));
        return;
    }
    CommandSystemMessage("%s", GetGameText("Use: '/CRAFT ALB|HIB|MID' to set your crafting realm.", 942));
}

void EffectsCommand(const CommandWord* words) {
    const bool localised = CommandLanguageCode() != 0;
    const char* format = GetGameText("Your Spell Effects Toggle is set to: %s", 863);
    if (const NamedValue* option = MatchOption(kEffectOptions, 1, words[1].text)) {
        SetEffectsFlag(option->value);
        CommandSystemMessage(format, NameText(*option, localised));
        return;
    }
    // No option matched, or none was typed: the setting stays as it is and is reported with the
    // usage line.
    const int current = EffectsFlag();
    for (const NamedValue& option : kEffectOptions) {
        if (option.value == current) CommandSystemMessage(format, NameText(option, localised));
    }
    CommandSystemMessage("%s", GetGameText("Use /EFFECTS ALL | SELF | GROUP | NONE to set.", 1347));
}

void NameVisibilityCommand(const CommandWord* words, int count) {
    // One handler serves both commands; two characters are enough to tell "&h" from "&s".
    const bool show = !MatchCommandPrefix(2, words[0].text, "&hidenames");
    if (count == 1) {
        CommandSystemMessage("%s", show ? GetGameText("Use: /shownames [players] [monsters] [graves] [self] [enemies] [group] [guild] [all]", 1348)
                                        : GetGameText("Use: /hidenames [players] [monsters] [graves] [self] [enemies] [group] [guild] all]", 1349));
        return;
    }
    struct Bit {
        const char* name;
        std::size_t prefix;
        int bits;
    };
    // The prefixes are just long enough to tell the names apart: "graves" and "group" share "gr"
    // and need three characters, "guild" needs two.
    static const Bit kBits[] = {{"self", 1, 1},    {"players", 1, 2}, {"monsters", 1, 4}, {"graves", 3, 8},
                                {"enemies", 1, 64}, {"group", 3, 32},  {"guild", 2, 16}, {"all", 1, kAllNames}};
    int mask = 0;
    for (int i = 1; i < count; ++i) {
        for (const Bit& bit : kBits) {
            if (!MatchCommandPrefix(bit.prefix, words[i].text, bit.name)) continue;
            // Bits add up over the words: "/hidenames players graves" gives 2 | 8 = 10 with show
            // false. After "all" the mask is 255, and later words leave it there.
            mask = bit.bits == kAllNames ? kAllNames : (mask | bit.bits);
            break;
        }
    }
    NamePlatesSetFilter(mask, show);
}

const char* ClientSleepModeName(int mode) {
    if (mode == kSleepWhenMinimised) return GetGameText("Minimized", 1881);
    if (mode == kSleepInBackground) return GetGameText("Background", 1882);
    return GetGameText("Never", 1883);
}

void ClientSleepCommand(const CommandWord* words, int count) {
    static const NamedValue kModes[] = {
        {"never", 0, kSleepNever}, {"minimized", 0, kSleepWhenMinimised}, {"background", 0, kSleepInBackground}};
    // Only a line of exactly two words can set the mode; otherwise the current one is reported
    // with the usage.
    const NamedValue* mode = count == 2 ? MatchOption(kModes, 1, words[1].text) : nullptr;
    if (mode != nullptr) SetClientSleepMode(mode->value);
    CommandSystemMessage(GetGameText("ClientSleep Mode: %s", 1905), ClientSleepModeName(gClientSleepMode));
    if (mode == nullptr) CommandSystemMessage("%s", GetGameText("usage: /clientsleep never|minimized|background", 1906));
}
