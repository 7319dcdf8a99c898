#pragma once

#include <cstdint>
#include <string>

// Slot kinds: the window a selected or dropped-on slot belongs to.
enum SlotKind : int32_t {
    kSlotChat = 1,
    kSlotSpells = 2,
    kSlotReadied = 3,
    kSlotNone = 4,
    kSlotInventory = 5,
    kSlotMerchant = 6,
    kSlotTrainer = 7,
    kSlotGroup = 8,
    kSlotGroupMembers = 9,
    kSlotSpellLines = 12,
    kSlotStyleLines = 13,
    kSlotAbilities = 14,
    kSlotPet = 15,
    kSlotConfirmation = 16,
    kSlotNoAction = 17,
    kSlotTrade = 20,
    kSlotTradeskills = 21,
    kSlotAbilityList = 22,
    kSlotEmblem = 23,
    kSlotMacros = 24,
    kSlotSiege = 25,
    kSlotBonuses = 26,
    kSlotStorage = 27,
    kSlotRequest = 28,
    kSlotSelfCraft = 29,
    kSlotCommandButtons = 30,
    kSlotFirstHouse = 31,
    kSlotLastHouse = 36,
    kSlotConfirmationBox = 37,
    kSlotConsignment = 38,
    kSlotMoneySelector = 39,
    kSlotMarketSearch = 40,
    kSlotMarketResults = 41,
    kSlotQuiver = 42,
};

// The interface's report of the current slot selection.
struct SelectionReport {
    int32_t index = -1;
    int32_t slotKind = 0;
    bool fromQuickbar = false;
    bool dropped = false;
};

// The last selection acted on: a repeated click on it is not acted on twice.
struct LastSelection {
    int32_t kind = 0;
    int32_t index = 0;
};

// What the selection actions do to the rest of the game; the client and the
// interface provide it.
class SelectionEffects {
public:
    virtual ~SelectionEffects() = default;
    // The trade window's button or change (kind 20).
    virtual void TradeAction(int32_t iButton) = 0;
    virtual void MerchantCommand(int32_t iCommand) = 0;
    virtual void MarketSearchCommand(int32_t iCommand) = 0;
    virtual void CommunityCommand(int32_t iEvent) = 0;
    virtual void HouseCommand(int32_t iCommand) = 0;
    // A chat command line run as if typed ("&use 5 3"), history flag clear.
    virtual void RunChatCommand(const std::string& kLine) = 0;
    // Uses an item slot with the player's use mode.
    virtual void UseItemSlot(int32_t iSlot) = 0;
    // Whether a mount may be summoned here (says why not when it may not).
    virtual bool MountAllowed() = 0;
    // The object being dragged: the slot kind of its drag kind and its
    // index; false when nothing is dragged.
    virtual bool DraggedObject(int32_t& iKind, int32_t& iIndex) = 0;
    // The count that goes with the dragged object.
    virtual int32_t DraggedCount() = 0;
    // The value of a consignment merchant's entry (0-99) that moves with it.
    virtual int32_t ConsignmentItemValue(int32_t iEntry) = 0;
    // Sets the interface's modal flag and sends the move request.
    virtual void MoveItem(int32_t iTarget, int32_t iSource, int32_t iCount) = 0;
    // Message 138: a pet command.
    virtual void PetCommand(int32_t a, int32_t b, int32_t c) = 0;
    // Message 245: a siege command and its ammunition.
    virtual void SiegeCommand(int32_t iCommand, int32_t iAmmunition) = 0;
    virtual int32_t SelectedAmmunition() = 0;
    // The macro text 0-99 (empty outside) and the current target's name.
    virtual std::string MacroText(int32_t iMacro) = 0;
    virtual std::string TargetName() = 0;
    virtual void SendChatLine(const std::string& kLine) = 0;
    virtual void AnswerConfirmation(int32_t iButton) = 0;
    // Clears the selection of the window of a slot kind, and the quickbars'.
    virtual void ClearSelection(int32_t iKind) = 0;
    virtual void ClearQuickbarSelections() = 0;

    // A system message to the player.
    virtual void Say(const std::string& kText) = 0;
    // A message with two values (those that carry fewer ignore the rest).
    virtual void Send(int32_t iMessage, int32_t a, int32_t b) = 0;
    // Posts an interface event to a window, handled with this frame's events.
    virtual void PostEvent(int32_t iWindow, int32_t iEvent, int32_t iParam1, int32_t iParam2) = 0;
    virtual void ShowWindow(int32_t iKind, bool bShow) = 0;
    // The spell at line index / 100, place index % 100 of the spell lines:
    // its name; false when the place holds no spell. A found spell is the
    // one the next spell-use request sends.
    virtual bool FindSpell(int32_t iIndex, std::string& kName) = 0;
    // Whether the place of the spell lines holds an ability or style
    // rather than a spell.
    virtual bool IsAbilityIcon(int32_t iIndex) = 0;
    // The spell, ability or style of a list slot kind (2, 3, 12, 13, 14);
    // a found one is what the next ability-use request sends.
    virtual bool FindListEntry(int32_t iSlotKind, int32_t iIndex) = 0;
    virtual void SendSpellUse() = 0;
    virtual void SendAbilityUse() = 0;
    // The interaction countdown (milliseconds left) and its restart.
    virtual int32_t InteractionCooldown() = 0;
    virtual void SetInteractionCooldown(int32_t iMilliseconds) = 0;
    virtual void RefreshWindow(int32_t iSlotKind) = 0;
    // The group finder's query flag, toggled by its button.
    virtual int32_t ToggleGroupQuery() = 0;
    // The chat window: its channel value, the chat target word, a tab.
    virtual int32_t ChatChannel() = 0;
    virtual void SetChatTarget(int32_t iChannel) = 0;
    virtual void SelectChatTab(int32_t iTab) = 0;
    // The emblem picker's four chosen values and the player's realm; the
    // values are shown in the interface, or sent when bSend is set.
    virtual void EmblemChoice(int32_t (&aiValues)[4]) = 0;
    virtual void UseEmblem(const int32_t (&aiValues)[4], bool bSend) = 0;
    virtual int32_t PlayerRealm() = 0;
    // The storage window's first slot and its page's slot count.
    virtual void StoragePage(int32_t& iFirst, int32_t& iCount) = 0;
    // The slot kind of the described object (the info window's).
    virtual int32_t DescribedKind() = 0;
    // Shows the trade-skill window on a skill, or hides it when it shows
    // that skill already.
    virtual void ToggleTradeSkill(int32_t iSkill) = 0;
};

// The inventory slot of an interface slot dropped on (kind 5): none is -1.
int32_t InventoryDropTarget(int32_t iIndex);
// The quickbar's item use: "&use" / "&use2" lines for indices 1000 and up,
// otherwise the item slot (-1 none; 7-9 only where a mount may come).
std::string QuickbarUseLine(int32_t iIndex);
int32_t QuickbarUseSlot(int32_t iIndex, bool bMountAllowed);
// The macro with "%t" / "%T" replaced by the target's name, cut to 255.
std::string ExpandMacro(const std::string& kMacro, const std::string& kTarget);

// Acts on the selection by its slot kind, clears it in its window and
// remembers it as the last selection.
void ActOnSelection(const SelectionReport& kReport, SelectionEffects& kEffects, LastSelection& kLast);
// Acts on a quick-bar slot's object (index, slot kind) as a selection from a
// quick bar, with the quick bar's own rules for chat tabs, readied spells,
// trade skills, the self-craft menu, command buttons and the quiver.
void ActOnQuickbarObject(int32_t iIndex, int32_t iSlotKind, SelectionEffects& kEffects, LastSelection& kLast);
