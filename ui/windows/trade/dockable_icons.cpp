/*
 * Keeps the table of docked objects and finds the icon or short label each one shows. Adding a
 * control finds or claims an entry, raises its use count, looks up its icon and records the user;
 * removing the user lowers the count again, and at 0 the entry is free for another object. Firing
 * posts the entry's kind and source as a UI event. The lookup itself works without the table and
 * answers by kind: fixed icons, text labels, or data held by the interface manager.
 */
#include "ui/windows/trade/dockable_icons.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "ui/framework/core/ui_events.h"
#include "ui/manager/core/character_item_tables.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/actions/command_buttons.h"
#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kFixedIconKind = 37;
constexpr int32_t kMacroKind = 52;
constexpr int32_t kGroupTextKind = 60;
constexpr int32_t kCommandKind = 63;
constexpr int32_t kQuiverKind = 102;
constexpr int32_t kTextIcon = 3;
// Tells the caller what sort of label a text icon has: 0 goes out with macro names, 2 with the
// other labels.
constexpr int32_t kManagerText = 0;
constexpr int32_t kStringTableText = 2;
// Kinds whose icons are the player's table entries the interface keeps.
constexpr int32_t kEntryKinds[] = {InterfaceManager::kDragKindAbility, InterfaceManager::kDragKindSpell,
                                   InterfaceManager::kDragKindStyle,   InterfaceManager::kDragKindSpecialization,
                                   kDragKindTradeSkill,                kDragKindRecipe};

struct FixedIcon {
    int32_t value;
    int32_t icon;
};
// Several values may share one icon, as 5 and 8 do with 418, so an icon number does not lead back
// to a single value.
constexpr FixedIcon kFixedIcons[] = {{1, 415}, {1023, 415}, {2, 416}, {3, 417}, {5, 418},
                                     {8, 418},  {6, 420},    {7, 419}, {1024, 406}};

// Inventory slots of docked items beside their item table entries: the
// extra equipment and the mount's items keep their numbers, the backpack
// and the saddlebags follow from slot 40 on.
constexpr int32_t kFirstDockedBackpackSlot = 40;
constexpr int32_t kLastDockedItemSlot =
    kFirstDockedBackpackSlot + CharacterItemTables::kBackpackRecords - 1;
// Spell entries: line x 100 + entry.
constexpr int32_t kSpellLineStep = 100;

// Translates an inventory slot into an index of the item table, or -1 for slots that cannot be
// docked. The ranges are tested in turn, and only the backpack range is shifted.
int ItemTableEntry(int32_t iSlot)
{
    using Tables = CharacterItemTables;
    if (iSlot >= 0 && iSlot < Tables::kExtraRecords)
        return iSlot;
    if (iSlot >= Tables::kFirstMountEntry && iSlot < Tables::kFirstMountEntry + Tables::kMountRecords)
        return iSlot;
    // Slot 45, for example, becomes the sixth backpack entry, kFirstBackpackEntry + 5.
    if (iSlot >= kFirstDockedBackpackSlot && iSlot <= kLastDockedItemSlot)
        return iSlot - kFirstDockedBackpackSlot + Tables::kFirstBackpackEntry;
    return -1;
}

// The item's icon (its item id) in the character sheet's item table.
int DockedItemIcon(InterfaceManager& kManager, int32_t iSlot)
{
    const int iEntry = ItemTableEntry(iSlot);
    // The cast gives null when the stats window is absent or of another class, and the item then
    // has no icon.
    const auto* pkTables = iEntry >= 0 ? dynamic_cast<const CharacterItemTables*>(
                                             kManager.GetWindowByIndex(kWindowStats))
                                       : nullptr;
    const std::uint8_t* pucRecord = pkTables ? pkTables->ItemTableRecord(iEntry) : nullptr;
    return pucRecord ? RecordInt(pucRecord, kItemId) : -1;
}

struct FixedText {
    int32_t value;
    const char* text;
};

// The text icon with a text of its kind, cut to the caller's size.
int LabelIcon(const char* pcText, int32_t iKindOfText, size_t uiTextSize, int32_t& iTextKind, char* pcOut)
{
    // With size 0 the output pointer is never touched; otherwise snprintf cuts the label and
    // always ends it with a terminator.
    if (uiTextSize > 0)
        std::snprintf(pcOut, uiTextSize, "%s", pcText);
    iTextKind = iKindOfText;
    return kTextIcon;
}

int TextIcon(const char* pcDefault, uint16_t uiId, size_t uiTextSize, int32_t& iTextKind, char* pcText)
{
    return LabelIcon(GetGameText(pcDefault, uiId), kStringTableText, uiTextSize, iTextKind, pcText);
}

}  // namespace

int DockableIconTable::AddDockableIcon(int32_t iOwner, int32_t iWindowId, int32_t iKind, int32_t iSource)
{
    // Only entries in use may match, because a released entry keeps its old kind and source until
    // it is claimed again.
    auto itEntry = std::find_if(m_kEntries.begin(), m_kEntries.end(), [&](const Entry& k) {
        return k.useCount > 0 && k.kind == iKind && k.source == iSource;
    });
    if (itEntry == m_kEntries.end()) {
        // A claimed entry is reset as a whole, so the value, icon and text of its former object do
        // not carry over.
        itEntry = std::find_if(m_kEntries.begin(), m_kEntries.end(), [](const Entry& k) { return k.useCount == 0; });
        if (itEntry == m_kEntries.end()) {
            GetTradeLinks().systemMessage(
                GetGameText("All dockable icon slots used, cannot add a new one!\n", 2245));
            return -1;
        }
        *itEntry = Entry{};
        itEntry->kind = iKind;
        itEntry->source = iSource;
    }
    ++itEntry->useCount;
    // The lookup runs for shared entries too, so a macro renamed since the first add shows its new
    // name, cut to 15 characters.
    itEntry->icon = LookUpDockIcon(kTextSize, iKind, iSource, itEntry->textKind, itEntry->text);
    const int iEntry = static_cast<int>(itEntry - m_kEntries.begin());
    // The same control added twice gets two records, matching the two uses counted; each removal
    // takes away one of both.
    m_kUsers.push_back(User{iOwner, iWindowId, iEntry});
    return iEntry;
}

void DockableIconTable::RemoveDockableIconUser(const User& kUser)
{
    // Looking for the record first keeps the count right: a second removal of the same user finds
    // nothing and cannot release an entry that others still show.
    const auto itUser = std::find(m_kUsers.begin(), m_kUsers.end(), kUser);
    if (itUser == m_kUsers.end())
        return;
    Entry& kEntry = m_kEntries[static_cast<size_t>(itUser->entry)];
    if (kEntry.useCount > 0)
        --kEntry.useCount;
    m_kUsers.erase(itUser);
}

bool DockableIconTable::FireDockableIcon(int iEntry, int32_t iEvent, int32_t iWindowId, int32_t iControlId) const
{
    const Entry* pkEntry = GetDockableIcon(iEntry);
    if (!pkEntry)
        return false;
    PostUIEvent(iWindowId, iControlId, iEvent < 0 ? kUseEvent : iEvent, pkEntry->kind, pkEntry->source);
    return true;
}

const DockableIconTable::Entry* DockableIconTable::GetDockableIcon(int iEntry) const
{
    // The other entry accessors pass through this check, so released entries and indexes outside 0
    // to 49 look the same to callers: not in use.
    if (iEntry < 0 || iEntry >= kEntries || m_kEntries[static_cast<size_t>(iEntry)].useCount <= 0)
        return nullptr;
    return &m_kEntries[static_cast<size_t>(iEntry)];
}

bool DockableIconTable::SetDockableIconValue(int iEntry, int32_t iValue)
{
    if (!GetDockableIcon(iEntry))
        return false;
    m_kEntries[static_cast<size_t>(iEntry)].value = iValue;
    return true;
}

int32_t DockableIconTable::GetDockableIconValue(int iEntry) const
{
    const Entry* pkEntry = GetDockableIcon(iEntry);
    return pkEntry ? pkEntry->value : -1;
}

int LookUpDockIcon(size_t uiTextSize, int32_t iKind, int32_t iValue, int32_t& iTextKind, char* pcText)
{
    // The text is emptied first so that icons without a label leave none behind. The text kind is
    // written only together with a label and otherwise keeps the caller's value.
    if (uiTextSize > 0)
        pcText[0] = '\0';
    if (iKind == kFixedIconKind) {
        // Value 9 has a label instead of an icon number, so it is handled before the table, which
        // does not list it.
        if (iValue == 9)
            return TextIcon("PET", 0, uiTextSize, iTextKind, pcText);
        for (const FixedIcon& k : kFixedIcons)
            if (k.value == iValue)
                return k.icon;
        return -1;
    }
    if (iKind == kGroupTextKind) {
        constexpr FixedText kTexts[] = {{1048, "Repair"}, {1050, "Salv"}, {1051, "Craft"}};
        for (const FixedText& k : kTexts)
            if (k.value == iValue)
                return TextIcon(k.text, 0, uiTextSize, iTextKind, pcText);
        return -1;
    }
    // Items, entries and macros need the manager and give -1 without one; the other kinds are
    // answered without it.
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (iKind == InterfaceManager::kDragKindItem)
        return pkManager ? DockedItemIcon(*pkManager, iValue) : -1;
    if (iKind == InterfaceManager::kDragKindSpell && iValue >= 0)
        iValue = iValue / kSpellLineStep * kSpellLineStep + iValue % kSpellLineStep % kEntriesPerLine;
    if (std::find(std::begin(kEntryKinds), std::end(kEntryKinds), iKind) != std::end(kEntryKinds))
        return pkManager ? EntryIcon(*pkManager, iKind, iValue) : -1;
    if (iKind == kMacroKind) {
        if (!pkManager || iValue < 0 || iValue >= InterfaceManager::kMacros)
            return -1;
        return LabelIcon(pkManager->macroNames[static_cast<size_t>(iValue)].c_str(), kManagerText, uiTextSize,
                        iTextKind, pcText);
    }
    if (iKind == kCommandKind) {
        const std::string kLabel = GetCommandLabel(iValue);
        // An empty label means the command has none, so -1 is returned rather than a blank text
        // icon.
        return kLabel.empty() ? -1 : LabelIcon(kLabel.c_str(), kStringTableText, uiTextSize, iTextKind, pcText);
    }
    // The range test also guards the array index below: 172 gives index 2, "Q2", and other values
    // fall through to -1.
    if (iKind == kQuiverKind && iValue >= 170 && iValue <= 173) {
        constexpr const char* kQuiverTexts[] = {"Q0", "Q1", "Q2", "Q3"};
        return TextIcon(kQuiverTexts[iValue - 170], 0, uiTextSize, iTextKind, pcText);
    }
    return -1;
}
