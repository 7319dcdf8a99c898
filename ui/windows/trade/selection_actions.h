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
    kSlotRequest = 28,
    kSlotCommandButtons = 30,
    kSlotFirstHouse = 31,
    kSlotLastHouse = 36,
    kSlotConfirmationBox = 37,
    kSlotConsignment = 38,
    kSlotMoneySelector = 39,
    kSlotMarketSearch = 40,
    kSlotMarketResults = 41,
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
    // The object being dragged: its drag kind, index and count; false when
    // nothing is dragged.
    virtual bool DraggedObject(int32_t& iKind, int32_t& iIndex, int32_t& iCount) = 0;
    virtual void MoveItem(int32_t iTarget, int32_t iSource, int32_t iCount) = 0;
    // Message 138: a pet command.
    virtual void PetCommand(int32_t a, int32_t b, int32_t c) = 0;
    // Message 245: a siege command and its ammunition.
    virtual void SiegeCommand(int32_t iCommand, int32_t iAmmunition) = 0;
    virtual int32_t SelectedAmmunition() = 0;
    virtual void SendSimple(int32_t iMessage, int32_t iValue) = 0;
    // The macro text 0-99 (empty outside) and the current target's name.
    virtual std::string MacroText(int32_t iMacro) = 0;
    virtual std::string TargetName() = 0;
    virtual void SendChatLine(const std::string& kLine) = 0;
    virtual void AnswerConfirmation(int32_t iButton) = 0;
    // Clears the selection of the window of a slot kind, and the quickbars'.
    virtual void ClearSelection(int32_t iKind) = 0;
    virtual void ClearQuickbarSelections() = 0;
};

// The inventory slot of an interface slot dropped on (kind 5): none is -1.
int32_t InventoryDropTarget(int32_t iIndex);
// The item slot a dragged object comes from and the count moved with it;
// -1 when the drag kind and index name none.
int32_t DragSourceSlot(int32_t iDragKind, int32_t iIndex, int32_t iCount, int32_t& iThird);
// The quickbar's item use: "&use" / "&use2" lines for indices 1000 and up,
// otherwise the item slot (-1 none; 7-9 only where a mount may come).
std::string QuickbarUseLine(int32_t iIndex);
int32_t QuickbarUseSlot(int32_t iIndex, bool bMountAllowed);
// The macro with "%t" / "%T" replaced by the target's name, cut to 255.
std::string ExpandMacro(const std::string& kMacro, const std::string& kTarget);

// Acts on the selection by its slot kind, clears it in its window and
// remembers it as the last selection.
void ActOnSelection(const SelectionReport& kReport, SelectionEffects& kEffects, LastSelection& kLast);
