/*
 * Fills a slot's text lines and icon for tooltips and the quickbar. DescribeSlot picks a helper by
 * description kind; the helper reads an entry through the callbacks in GetSlotSources and writes
 * localized lines, partly through the shared compose functions. Line n is stored in lines[n - 1],
 * and the helpers rely on the caller handing in an empty description, because they skip lines that
 * do not apply. Several kinds pack two or three numbers into the one index, which the helper
 * splits before reading. A failed read ends the description with false.
 */
#include "ui/windows/tooltips/slot_description.h"

#include <cstdint>
#include <cstring>

#include "ui/windows/character/stats_window_entries.h"
#include "ui/windows/tooltips/ability_lines.h"
#include "ui/windows/tooltips/name_tables.h"
#include "ui/windows/tooltips/tooltip_format.h"
#include "ui/windows/tooltips/slot_sources.h"
#include "util/string_table.h"

namespace {

constexpr int kUseSlotBase = 1000;
constexpr int kSecondUseBase = 2000;
constexpr int kProtectionLines = 8;
constexpr int kQuestObjects = 11;
constexpr int kQuests = 50;
constexpr int kRecipeSkillBase = 100000;
constexpr int kRecipePage = 200;
constexpr int kRecipePageRow = 50;


constexpr KindWord kPlain{410, "Ability"};
constexpr KindWord kStyle{411, "Combat Style"};
constexpr KindWord kMagical{415, "Magical Ability"};
constexpr KindWord kSong{416, "Song"};
constexpr KindWord kRealm{935, "Realm Ability"};

constexpr KindWords kAbilityListWords = {kPlain, kStyle, kMagical, kSong, {}, kRealm};
constexpr KindWords kStatsEntryWords = {kPlain, kStyle, kMagical, kSong, kMagical, {}};
constexpr KindWords kStatsAbilityWords = {kPlain, kStyle, kMagical, kSong, {}, {}};
constexpr KindWords kStyleListWords = {{}, kStyle, {}, {}, {}, {}};

const AbilityLayout kAbilityListLayout{&kAbilityListWords};
const AbilityLayout kStatsEntryLayout{&kStatsEntryWords};
const AbilityLayout kStatsAbilityLayout{&kStatsAbilityWords};
const AbilityLayout kStyleListLayout{&kStyleListWords, 9, false};

constexpr int kListTypeSpellIcon = 5;
constexpr int kStatsListSpellIcon = 3;
constexpr int kStatsLineList = 2;

// Falls back to level 0 when no source is set, so item colours are still computed.
int PlayerLevelNow()
{
    const SlotSources& kSources = GetSlotSources();
    return kSources.playerLevel ? kSources.playerLevel() : 0;
}

// Maps an icon number through the source, or returns it unchanged when none is set. Callers apply
// it to the entry's raw icon after DescribeAbility has stored that one.
int SpellIcon(int icon)
{
    const SlotSources& kSources = GetSlotSources();
    return kSources.spellIcon ? kSources.spellIcon(icon) : icon;
}

// Composes the lines of an entry that was already read, so it has no failure of its own; the
// constant true lets DescribeSlot chain it behind a read with &&.
bool DescribeAbility(SlotDescription& text, int& icon, const ListedAbility& entry, const AbilityLayout& layout)
{
    const SlotSources& kSources = GetSlotSources();
    // A requirement above the base stands for a style, whose number is the difference. Other
    // requirements, or a missing name source, leave the name null for ComposeAbilityLines.
    const char* pcRequired = entry.requirement > kRequirementStyleBase && kSources.styleName
                                 ? kSources.styleName(entry.requirement - kRequirementStyleBase)
                                 : nullptr;
    ComposeAbilityLines(text, entry, layout, pcRequired);
    icon = entry.icon;
    return true;
}

bool DescribeStatsEntry(SlotDescription& text, int& icon, int index)
{
    int iListKind = 0, iEntry = 0;
    // The index packs two numbers by hundreds: 305 asks for 3 and 5. The call returns which list
    // the entry belongs to and its place there, and these choose the source read below.
    if (!StatsWindowEntry(index / 100, index % 100, iListKind, iEntry))
        return false;
    const SlotSources& kSources = GetSlotSources();
    ListedAbility kEntry;
    // Entries of this list come from a different source and show just a level and name, so they
    // never reach the ability layout.
    if (iListKind == kStatsLineList) {
        if (!ReadSource(kSources.lineEntry, iListKind, iEntry, kEntry))
            return false;
        ComposeLevelDelve(text, kEntry.level, kEntry.name);
        icon = kEntry.icon;
        return true;
    }
    if (!ReadSource(kSources.spell, iListKind, iEntry, kEntry))
        return false;
    DescribeAbility(text, icon, kEntry, kStatsEntryLayout);
    // Must follow DescribeAbility, which has just stored the unmapped icon.
    if (iListKind == kStatsListSpellIcon)
        icon = SpellIcon(kEntry.icon);
    return true;
}

// The item lines of the description kinds that differ from the examine
// window's.
void AdjustItemLines(SlotDescription& text, const DelveItem& item)
{
    const int iType = ObjectTypeOf(item.typeByte);
    switch (iType) {
    case kObjectMagical:
        std::memset(text.lines[1], 0, sizeof text.lines - sizeof text.lines[0]);
        text.Set(2, TipText("Level %d Item", 432), item.level);
        text.Set(3, "%s", TipText("Magical Item", 431));
        if (item.weight != 0)
            SetWeightLine(text, 5, item.weight, false);
        if (item.durability != 0 || item.quality != 0 || item.bonus != 0)
            SetConditionLines(text, 6, item);
        return;
    case kObjectShield: text.Set(6, TipText("Level: %d", 993), item.level); return;
    case kObjectTincture:
    case kObjectGem:
        text.Set(4, TipText("Level %d", 993), item.level);
        SetWeightLine(text, 5, item.weight, true);
        return;
    default:
        // Types from 1 up to just below kObjectPlainFirst match neither branch and keep the
        // examine lines unchanged.
        if (iType == 0 || iType > kObjectPlainLast) {
            text.lines[1][0] = '\0';
            if (item.e >= 1)
                text.Set(2, TipText("%d count", 444), CountOf(item));
            SetWeightLine(text, 5, item.weight, true);
        } else if (iType >= kObjectPlainFirst) {
            SetWeightLine(text, 5, item.weight, true);
        }
        return;
    }
}

// Handles inventory indexes from 1000 up, which name a use of an item instead of the item. The
// remainder by 1000 is the slot and the range gives the use: 1007 is use 1 of slot 7, 2007 is use
// 2 of it.
bool DescribeUse(SlotDescription& text, int kind, int index)
{
    const SlotSources& kSources = GetSlotSources();
    const int iSlot = index % kUseSlotBase;
    const int iUse = index < kSecondUseBase ? 1 : 2;
    DelveItem kItem;
    if (!ReadSource(kSources.kindItem, kind, iSlot, kItem))
        return false;
    ReadSource(kSources.itemUseName, iSlot, iUse, text.lines[0]);
    text.Set(2, iUse == 1 ? "(/use1 %s)" : "(/use2 %s)", kItem.name);
    // The lines stay filled although the result is false, and the icon is not touched, so a caller
    // that wants this text has to look at the lines.
    return false;
}

bool DescribeItem(SlotDescription& text, int& icon, int kind, int index)
{
    // Has to come before the read, since an index of 1000 or more is not a plain slot for these
    // two kinds. Other kinds pass their index through as it is.
    if ((kind == kDescribeInventory || kind == kDescribeInventoryAlt) && index >= kUseSlotBase)
        return DescribeUse(text, kind, index);
    DelveItem kItem;
    if (!ReadSource(GetSlotSources().kindItem, kind, index, kItem))
        return false;
    // The examine text comes first because AdjustItemLines edits the lines it leaves behind.
    ComposeItemDelve(text, kItem, PlayerLevelNow());
    AdjustItemLines(text, kItem);
    icon = kItem.icon;
    return true;
}

// The inventory list's shorter item lines, without condition lines.
bool DescribeListItem(SlotDescription& text, int& icon, int index)
{
    DelveItem kItem;
    if (!ReadSource(GetSlotSources().inventoryEntry, index, kItem))
        return false;
    const NameTables& kNames = GetNameTables();
    const int iType = ObjectTypeOf(kItem.typeByte);
    icon = kItem.icon;
    text.colour = ItemConColour(kItem.level, PlayerLevelNow());
    text.Set(1, "%s", kItem.name);
    AppendConMarker(text.lines[0], text.colour);
    if (iType >= kObjectWeaponFirst && iType <= kObjectWeaponLast) {
        const char* pcType = NameAt(kNames.weaponTypes, iType);
        text.Set(2, TipText("%s Weapon", 417), pcType ? pcType : "");
        if (!IsRangedWeapon(iType))
            text.Set(3, TipText("%s Damage", 420), kNames.damageTypes[DamageTypeOf(kItem.typeByte)]);
        SetWeaponDpsLine(text, kItem);
        SetWeightLine(text, 5, kItem.weight, false);
        if (kItem.flags & 0x40)
            text.Set(8, "%s", TipText("Two-Handed", 427));
        else if ((kItem.flags & 0x80) && !IsRangedWeapon(iType))
            text.Set(8, "%s", TipText("Usable in Left Hand", 426));
        return true;
    }
    if (iType >= kObjectArmourFirst && iType <= kObjectArmourLast) {
        SetArmourLines(text, kItem);
        SetWeightLine(text, 5, kItem.weight, false);
        return true;
    }
    switch (iType) {
    case kObjectMagical:
        text.Set(2, "%s", TipText("Magical Item", 431));
        text.Set(3, TipText("Level %d Item", 432), kItem.level);
        break;
    case kObjectShield:
        if (const char* pcSize = NameAt(kNames.shieldSizes, kItem.e))
            text.Set(2, "%s", pcSize);
        break;
    case kObjectInstrument:
        if (const char* pcInstrument = NameAt(kNames.instruments, kItem.e))
            text.Set(2, TipText("%s Instrument", 442), pcInstrument);
        break;
    // Returns at once, so the shared weight line after the switch is not added to ammunition.
    case kObjectArrows:
    case kObjectBolts: SetAmmunitionLines(text, kItem, true); return true;
    case kObjectPoison:
        text.Set(2, "%s", TipText("Poison", 443));
        text.Set(3, TipText("%d count", 444), kItem.e);
        text.Set(4, TipText("Level %d", 445), kItem.level);
        break;
    default:
        text.Set(2, TipText("%d count", 444), kItem.e);
        SetWeightLine(text, 5, kItem.weight, true);
        return true;
    }
    // Reached by the cases that break: magical items, shields, instruments and poison. The default
    // case writes its weight line itself, with true as the last argument.
    SetWeightLine(text, 5, kItem.weight, false);
    return true;
}

bool DescribeEffect(SlotDescription& text, int& icon, int index)
{
    const SlotSources& kSources = GetSlotSources();
    EffectEntry kEffect;
    if (!ReadSource(kSources.effect, index, kEffect))
        return false;
    icon = kEffect.icon;
    if (kEffect.kind == kEffectImmunity) {
        text.Set(1, TipText("%s (Immunity)", 2296), kEffect.name);
    } else if (kEffect.kind == kEffectProtection) {
        text.Set(1, "%s", TipText("Protected by:", 1769));
        int iLine = 2;
        for (int i = 0; i < kDelveLineSize && kEffect.codes[i] != '\0' && iLine < 2 + kProtectionLines; ++i) {
            // The cast keeps codes above 127 from turning negative where char is signed. A code
            // without a name still takes up a line, left blank.
            const char* pcName = kSources.abilityName
                                     ? kSources.abilityName(static_cast<unsigned char>(kEffect.codes[i]))
                                     : nullptr;
            text.Set(iLine++, "%s", pcName ? pcName : "");
        }
    } else {
        text.Set(1, "%s", kEffect.name);
    }
    return true;
}

bool DescribeConcentration(SlotDescription& text, int& icon, int index)
{
    const SlotSources& kSources = GetSlotSources();
    // Asked before anything is read: when it answers true, no description is made and the lines
    // and icon stay as they were.
    if (ReadSource(kSources.removeConcentrationOnShift, index))
        return false;
    ConcentrationEntry kEntry;
    if (!ReadSource(kSources.concentration, index, kEntry))
        return false;
    ComposeConcentrationDelve(text, kEntry.name, kEntry.points, kEntry.target);
    icon = kEntry.icon;
    return true;
}

bool DescribeTradeSkill(SlotDescription& text, int& icon, int index, bool lookups)
{
    const SlotSources& kSources = GetSlotSources();
    TradeSkillEntry kSkill;
    if (ReadSource(kSources.tradeSkill, index, kSkill)) {
        text.Set(1, "%s", kSkill.name);
        if (kSkill.level != 0)
            text.Set(2, TipText("%d Level", 450), kSkill.level);
        text.Set(3, "%s", TipText("Trade Skill", 451));
        icon = kSkill.icon;
        return true;
    }
    if (!lookups || !ReadSource(kSources.tradeSkillLookup, index, kSkill))
        return false;
    text.Set(1, "%s", kSkill.name);
    // Without a level the lookup entry leaves the icon as the caller passed it, yet still counts
    // as described.
    if (kSkill.level != 0) {
        text.Set(2, TipText("Level %d", 445), kSkill.level);
        icon = kSkill.icon;
    }
    return true;
}

bool DescribeRecipe(SlotDescription& text, int& icon, int index, bool lookups)
{
    if (!lookups)
        return false;
    // The index holds skill * 100000 + page * 200 + position, and positions of 50 and more fold
    // back into the first 50. Index 300475 gives skill 3, page 475 / 200 = 2 and position 75 % 50
    // = 25, so recipe 300425 is read.
    const int iSkill = index / kRecipeSkillBase;
    const int iPage = index % kRecipeSkillBase / kRecipePage;
    const int iPosition = index % kRecipePage % kRecipePageRow;
    RecipeEntry kRecipe;
    if (!ReadSource(GetSlotSources().recipe, iSkill * kRecipeSkillBase + kRecipePage * iPage + iPosition, kRecipe))
        return false;
    // The precision cuts the name to 63 characters.
    text.Set(1, "%.63s", kRecipe.name);
    if (kRecipe.level != 0)
        text.Set(2, TipText("Level %d", 445), kRecipe.level);
    text.Set(3, TipText("%d Skill", 2231), kRecipe.skill);
    text.Set(4, "%s", kRecipe.tradeSkill);
    text.colour = kRecipe.colour;
    icon = kRecipe.icon;
    return true;
}

bool DescribeMacro(SlotDescription& text, int index)
{
    const SlotSources& kSources = GetSlotSources();
    text.Set(1, TipText("Macro #%d", 453), index);
    const char* pcMacro = kSources.macroText ? kSources.macroText(index) : nullptr;
    if (pcMacro && pcMacro[0] != '\0')
        text.Set(2, "[%s]", pcMacro);
    return true;
}

struct CommandText {
    int index;
    int textId;
    const char* english;
    int icon;
};

// Matched by the index value, not by position, so entries can be added in any order; with a
// duplicate index the first one wins.
constexpr CommandText kCommands[] = {
    {1000, 2139, "Attack Command", 1788},
    {1011, 2301, "Open Help Window", 3},
    {1012, 2300, "Release your corpse upon death", 3},
    {1017, 2298, "Open Quest Journal", 3},
    {1022, 2299, "Open Map Window", 3},
};

bool DescribeCommand(SlotDescription& text, int& icon, int index)
{
    for (const CommandText& kCommand : kCommands) {
        if (kCommand.index != index)
            continue;
        text.Set(1, "%s", TipText(kCommand.english, kCommand.textId));
        text.Set(3, "%s", TipText("Command", 2140));
        icon = kCommand.icon;
        return true;
    }
    return false;
}

bool DescribeQuestObject(SlotDescription& text, int& icon, int index)
{
    // Each quest takes eleven indexes, of which remainder 0 is unused. Index 25 is quest 2, object
    // 3, and the last valid index is 549, quest 49, object 10.
    const int iQuest = index / kQuestObjects;
    const int iObject = index % kQuestObjects;
    if (index < 0 || iQuest >= kQuests || iObject < 1)
        return false;
    // The name and icon go into locals, so a failed read or a rejected name leaves the description
    // and icon alone.
    char acName[64] = {};
    int iIcon = 0;
    if (!ReadSource(GetSlotSources().questObject, iQuest, iObject, acName, iIcon))
        return false;
    // An empty name or exactly "none", in lower case, counts as no object.
    if (acName[0] == '\0' || std::strcmp(acName, "none") == 0)
        return false;
    text.Set(1, "%s", acName);
    text.Set(3, "%s", TipText("Quest object", 2315));
    text.Set(5, "%s", TipText("Click to use", 2316));
    icon = iIcon;
    return true;
}

}  // namespace

bool DescribeSlot(int kind, SlotDescription& description, int& icon, int index, bool lookups)
{
    const SlotSources& kSources = GetSlotSources();
    ListedAbility kEntry;
    switch (kind) {
    case kDescribeChatTab: description.Set(1, "%s", TipText("Chat Tab", 408)); return true;
    case kDescribeAbility:
        if (!ReadSource(kSources.ability, index, kEntry))
            return false;
        DescribeAbility(description, icon, kEntry, kAbilityListLayout);
        // Tests the kind of the entry just read, and replaces the raw icon that DescribeAbility
        // stored, so it has to stay after that call.
        if (kEntry.kind == kListTypeSpellIcon)
            icon = SpellIcon(kEntry.icon);
        return true;
    case kDescribeStatsEntry: return DescribeStatsEntry(description, icon, index);
    case kDescribeStatsAbility:
        // The && keeps the lines and icon untouched when the read fails, as DescribeAbility then
        // does not run.
        return ReadSource(kSources.statsAbility, index, kEntry) &&
               DescribeAbility(description, icon, kEntry, kStatsAbilityLayout);
    case kDescribeStyle:
        return ReadSource(kSources.style, index, kEntry) &&
               DescribeAbility(description, icon, kEntry, kStyleListLayout);
    case kDescribeInventory:
    case kDescribeInventoryAlt:
    case kDescribeQuestReward:
    case kDescribePositionItem:
    case kDescribeInventoryPage:
    case kDescribeMerchantItem:
    case kDescribeItemList: return DescribeItem(description, icon, kind, index);
    case kDescribeInventoryList: return DescribeListItem(description, icon, index);
    case kDescribeTrainer:
        if (!ReadSource(kSources.trainer, index, kEntry))
            return false;
        description.Set(1, "%s", kEntry.name);
        if (kEntry.level != 0)
            description.Set(2, TipText("Train Points: %d", 446), kEntry.level);
        icon = kEntry.icon;
        return true;
    case kDescribeEffect: return DescribeEffect(description, icon, index);
    case kDescribeConcentration: return DescribeConcentration(description, icon, index);
    case kDescribeTradeSkill: return DescribeTradeSkill(description, icon, index, lookups);
    case kDescribeRecipe: return DescribeRecipe(description, icon, index, lookups);
    case kDescribeMacro: return DescribeMacro(description, index);
    case kDescribeCommand: return DescribeCommand(description, icon, index);
    case kDescribeQuestObject: return DescribeQuestObject(description, icon, index);
    // Also reached by kDescribeNothing, which has no case of its own.
    default: return false;
    }
}
