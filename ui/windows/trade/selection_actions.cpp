/*
 * Turns one selected slot, or one press of a quick bar slot, into game actions according to the
 * slot kind it carries. Both entry points at the end wrap their input in a Selected and hand it to
 * Conclude, which calls Act and then tidies up the selections. Act first offers quick bar input to
 * ActFromBar, then picks a handler by slot kind, and the handlers reach the game through
 * SelectionEffects. The caller's LastSelection is the state carried from one call to the next. The
 * merchant, trainer and readied spell handlers read it, so it must still hold the previous
 * selection while Act runs.
 */
#include "ui/windows/trade/selection_actions.h"

#include <cstdio>

#include "ui/windows/quickbar/quickbar_commands.h"
#include "ui/windows/trade/dragged_object_move.h"
#include "util/string_table.h"

namespace {

// DraggedObject reports a slot kind, so these two match kSlotInventory and kSlotMerchant.
constexpr int32_t kDragInventory = 5;
constexpr int32_t kDragMerchant = 6;
constexpr int32_t kLastMerchantItem = 149;
constexpr int32_t kMerchantBuyOne = 1000;
constexpr int32_t kMerchantInteract = 1001;
constexpr int32_t kMerchantSlotAction = 1041;
constexpr int32_t kMerchantBuyCount = 1052;
constexpr int32_t kTrainerTrain = 1002;
constexpr int32_t kTrainerDelve = 1053;
constexpr int32_t kLastTrainerRow = 99;
// Trainer rows below this number are sent as they are; rows from here to kLastTrainerRow are
// renumbered from kRealmTrainBase.
constexpr int32_t kRealmSkillRows = 50;
constexpr int32_t kRealmTrainBase = 100;
constexpr int32_t kTrainCooldownMs = 1000;
constexpr int32_t kDelveTrainerRow = 9;
constexpr int32_t kEmblemAccept = 1008;
constexpr int32_t kStorageClose = 16000;
constexpr int32_t kStorageWindowKind = 21;
constexpr int32_t kSelfCraftWindow = 8;
constexpr int32_t kSelfCraftWindowKind = 25;
constexpr int32_t kQuiverWindow = 29;
constexpr int32_t kFirstQuiverEvent = 170;
// Messages.
constexpr int32_t kStorageClosed = 29;
constexpr int32_t kTrainRequest = 124;
constexpr int32_t kGroupState = 132;
constexpr int32_t kGroupQuery = 133;
constexpr int32_t kGroupInvite = 135;
constexpr int32_t kServerAnswer = 152;
constexpr int32_t kGroupDisband = 159;
constexpr int32_t kDelveRequest = 216;
// Interface events handled with the frame's event queue.
constexpr int32_t kEventFirstGroupMember = 122;
constexpr int32_t kEventRepair = 130;
constexpr int32_t kEventCraft = 131;
constexpr int32_t kEventSalvage = 132;
constexpr int32_t kEventMerchantBuy = 137;
constexpr int32_t kEventSlotInteract = 138;
constexpr int32_t kEventSlotAction = 139;

// A selection and whether a quick bar's button or key (not a window's
// report) produced it.
struct Selected {
    // report.fromQuickbar can be set while fromBar is false, when a window's report says so
    // itself; then the window rules apply, not those of ActFromBar.
    SelectionReport report;
    bool fromBar = false;
};
constexpr int32_t kMacroLimit = 255;
constexpr int32_t kBonusesButton = 1034;
constexpr int32_t kBonusesRequest = 202;
constexpr int32_t kRequestMessage = 220;
constexpr int32_t kAbilityListMessage = 237;

// Both ends are included, and a range whose high end lies below its low end holds nothing, which
// StorageSlot relies on for a page of no slots.
bool Between(int32_t i, int32_t iLow, int32_t iHigh) { return i >= iLow && i <= iHigh; }

// The target may be -1 for an index with no inventory slot; it is passed on as it is, so
// MoveDraggedObjectToSlot has to accept that value.
void DropOnInventory(int32_t iIndex, SelectionEffects& kEffects)
{
    int32_t iKind = 0;
    int32_t iDragged = 0;
    if (kEffects.DraggedObject(iKind, iDragged))
        MoveDraggedObjectToSlot(InventoryDropTarget(iIndex), iKind, iDragged, DropRule::kInventorySlot, kEffects);
}

void UseInventory(int32_t iIndex, SelectionEffects& kEffects)
{
    if (iIndex >= 1000) {
        kEffects.RunChatCommand(QuickbarUseLine(iIndex));
        return;
    }
    // MountAllowed tells the player why a mount is refused, so it is asked only for indices 7 to
    // 9; asking first would show that message for unrelated items.
    const bool bMount = Between(iIndex, 7, 9) && kEffects.MountAllowed();
    if (const int32_t iSlot = QuickbarUseSlot(iIndex, bMount); iSlot >= 0)
        kEffects.UseItemSlot(iSlot);
}

// Each button fills just one of the three values and leaves the others 0. Buttons 5 to 8 are
// renumbered from 1, so button 6 gives PetCommand(0, 2, 0). Other numbers, 4 among them, do
// nothing.
void PetButton(int32_t u, SelectionEffects& kEffects)
{
    if (Between(u, 1, 3))
        kEffects.PetCommand(u, 0, 0);
    else if (Between(u, 5, 8))
        kEffects.PetCommand(0, u - 4, 0);
    else if (u == 1023)
        kEffects.PetCommand(0, 0, 1);
    else if (u == 1024)
        kEffects.PetCommand(0, 0, 2);
}

void SiegeButton(int32_t u, SelectionEffects& kEffects)
{
    switch (u) {
    case 1042:
        kEffects.SiegeCommand(2, 0);
        break;
    case 1043: {
        const int32_t iAmmunition = kEffects.SelectedAmmunition();
        // Only this command carries an ammunition choice; a choice outside 0 to 19 is sent as 0.
        kEffects.SiegeCommand(1, Between(iAmmunition, 0, 19) ? iAmmunition : 0);
        break;
    }
    case 1044:
        kEffects.SiegeCommand(3, 0);
        break;
    case 1045:
        kEffects.SiegeCommand(4, 0);
        break;
    default:
        break;
    }
}

// The looked-up game text is itself the format, so it must keep exactly one %s here, and one %d in
// the integer overload below. Results longer than 255 characters are cut.
std::string Formatted(const char* pcDefault, uint16_t uiId, const char* pcArgument)
{
    char acLine[256];
    std::snprintf(acLine, sizeof(acLine), GetGameText(pcDefault, uiId), pcArgument);
    return acLine;
}

std::string Formatted(const char* pcDefault, uint16_t uiId, int32_t iArgument)
{
    char acLine[256];
    std::snprintf(acLine, sizeof(acLine), GetGameText(pcDefault, uiId), iArgument);
    return acLine;
}

bool IsChatTargetChannel(int32_t iChannel)
{
    // Channels not listed, such as 2 or 9, leave the chat target as it was.
    for (int32_t iTarget : {1, 3, 4, 5, 8, 10, 11, 12})
        if (iChannel == iTarget)
            return true;
    return false;
}

// A readied spell icon (kind 3): a spell is readied by a click and cast from
// a quick bar; a repeated click on the spell just readied does nothing. An
// ability icon is used from a quick bar.
void ReadiedIcon(int32_t u, const Selected& kSel, SelectionEffects& kEffects, const LastSelection& kLast)
{
    if (kEffects.IsAbilityIcon(u)) {
        // FindListEntry must come before the send: a found entry is what the next ability-use
        // request carries.
        if (kSel.report.fromQuickbar && kEffects.FindListEntry(kSlotReadied, u))
            kEffects.SendAbilityUse();
        return;
    }
    // From a quick bar the spell is cast at once, even if it was also the last selection, and a
    // place without a spell is passed over silently.
    if (kSel.fromBar) {
        std::string kName;
        if (kEffects.FindSpell(u, kName))
            kEffects.SendSpellUse();
        return;
    }
    if (u == kLast.index && !kSel.report.fromQuickbar)
        return;
    std::string kName;
    if (!kEffects.FindSpell(u, kName))
        kEffects.Say(GetGameText("You have no spell readied.", 382));
    else if (kSel.report.fromQuickbar)
        kEffects.SendSpellUse();
    else
        kEffects.Say(Formatted("You ready the %s spell.", 381, kName.c_str()));
}

// Merchant buttons: buy one or the dragged count of the dragged merchant
// item (or of the last merchant row chosen), interact with or act on the
// dragged inventory item. True when the last merchant row was bought, which
// then stays the last selection.
bool MerchantButton(int32_t u, SelectionEffects& kEffects, const LastSelection& kLast)
{
    int32_t iKind = 0;
    int32_t iIndex = 0;
    // The drag is read once for all buttons. A click on a merchant row matches no button and falls
    // through to the final return, after which Conclude stores that row as the last selection for
    // a later buy.
    const bool bDragged = kEffects.DraggedObject(iKind, iIndex);
    if (u == kMerchantBuyOne || u == kMerchantBuyCount) {
        // A dragged merchant item takes precedence over the last row. A drag of another kind, or
        // an index above 149, falls back to that row.
        if (bDragged && iKind == kDragMerchant && Between(iIndex, 0, kLastMerchantItem)) {
            kEffects.PostEvent(0, kEventMerchantBuy, u == kMerchantBuyOne ? 1 : kEffects.DraggedCount(), iIndex);
            return false;
        }
        if (kLast.kind != kSlotMerchant || !Between(kLast.index, 0, kLastMerchantItem))
            return false;
        // Without a dragged item the count is 1 for both buy buttons.
        kEffects.PostEvent(0, kEventMerchantBuy, 1, kLast.index);
        // Keeping the row as the last selection lets a repeated press buy it again; otherwise the
        // button's own index would replace it.
        return true;
    }
    if ((u == kMerchantInteract || u == kMerchantSlotAction) && bDragged && iKind == kDragInventory)
        kEffects.PostEvent(0, u == kMerchantInteract ? kEventSlotInteract : kEventSlotAction, 0, iIndex);
    return false;
}

// Works on the row chosen before the button was pressed. The press then becomes the last selection
// itself, and since 1002 and 1053 lie outside 0 to 99, a row must be chosen again before the next
// request.
void TrainerButton(int32_t u, SelectionEffects& kEffects, const LastSelection& kLast)
{
    const int32_t r = kLast.index;
    if (kLast.kind != kSlotTrainer || !Between(r, 0, kLastTrainerRow))
        return;
    if (u == kTrainerDelve) {
        kEffects.Send(kDelveRequest, kDelveTrainerRow, r);
        return;
    }
    if (u != kTrainerTrain)
        return;
    // The countdown holds back training only; a delve request has already returned above.
    if (kEffects.InteractionCooldown() > 0) {
        kEffects.Say(GetGameText("You must wait one more second to interact again!", 407));
        return;
    }
    if (r < kRealmSkillRows) {
        kEffects.Say(Formatted("Training in Skill#%d", 0, r));
        kEffects.Send(kTrainRequest, r, 0);
        kEffects.RefreshWindow(kSlotTrainer);
    } else {
        kEffects.Say(Formatted("Training in RealmSkill#%d", 0, r - kRealmSkillRows));
        // Row 53, for example, is announced as RealmSkill#3 and sent as 103.
        kEffects.Send(kTrainRequest, r - kRealmSkillRows + kRealmTrainBase, 0);
    }
    kEffects.SetInteractionCooldown(kTrainCooldownMs);
}

// Indices 0 to 7 post events 122 to 129, which end right before kEventRepair, so a wider range
// would run into the crafting events. State buttons are shifted down by 10: 10 and 11 send 0 and
// 1, and 23 sends 13.
void GroupButton(int32_t u, SelectionEffects& kEffects)
{
    if (u == 1003)
        kEffects.Send(kGroupInvite, 0, 0);
    else if (u == 1004)
        kEffects.Send(kServerAnswer, 0, 0);
    else if (u == 1005)
        kEffects.Send(kGroupDisband, 0, 0);
    else if (u == 1032)
        kEffects.Send(kGroupQuery, kEffects.ToggleGroupQuery(), 0);
    else if (Between(u, 0, 7))
        kEffects.PostEvent(0, kEventFirstGroupMember + u, 0, 0);
    else if (u == 10 || u == 11)
        kEffects.Send(kGroupState, u - 10, 0);
    else if (Between(u, 20, 25))
        kEffects.Send(kGroupState, u - 10, 0);
    // Runs for any index, including one that matched no button.
    kEffects.RefreshWindow(kSlotGroup);
}

void EmblemButton(int32_t u, SelectionEffects& kEffects)
{
    if (u != 1 && u != kEmblemAccept)
        return;
    int32_t aiValues[4] = {};
    kEffects.EmblemChoice(aiValues);
    // Shifts the fourth value into a block of 40 for the realm: realm 1 adds 1, realm 2 adds 41,
    // realm 3 adds 81.
    aiValues[3] += kEffects.PlayerRealm() * 40 - 39;
    kEffects.UseEmblem(aiValues, u == kEmblemAccept);
}

// A drop on a storage slot moves the dragged inventory or storage item
// there; the close button closes the storage.
void StorageSlot(const SelectionReport& r, SelectionEffects& kEffects)
{
    if (r.index == kStorageClose) {
        kEffects.Send(kStorageClosed, 0, 0);
        kEffects.ShowWindow(kStorageWindowKind, false);
        return;
    }
    int32_t iFirst = 0;
    int32_t iCount = 0;
    kEffects.StoragePage(iFirst, iCount);
    int32_t iKind = 0;
    int32_t iIndex = 0;
    // The index counts from the start of the shown page, so index 3 on a page whose first slot is
    // 40 means slot 43. The range test comes first, so the drag is asked for only when the slot
    // exists.
    if (r.dropped && Between(r.index, 0, iCount - 1) && kEffects.DraggedObject(iKind, iIndex))
        MoveDraggedObjectToSlot(iFirst + r.index, iKind, iIndex, DropRule::kStorageSlot, kEffects);
}

void SelfCraftButton(int32_t u, bool bFromBar, SelectionEffects& kEffects)
{
    // The buttons act on the object shown in the info window, which must be an inventory item.
    if (kEffects.DescribedKind() != kSlotInventory)
        return;
    // 0 stands for a button without an event and ends the handler before the menu is hidden.
    const int32_t iEvent = u == 1048 ? kEventRepair : u == 1051 ? kEventCraft : u == 1050 ? kEventSalvage : 0;
    if (iEvent == 0)
        return;
    kEffects.PostEvent(kSelfCraftWindow, iEvent, 0, 0);
    if (!bFromBar)
        kEffects.ShowWindow(kSelfCraftWindowKind, false);
}

// The quick bars' own rules; false for the kinds acted on as selections.
bool ActFromBar(int32_t u, int32_t iKind, SelectionEffects& kEffects)
{
    switch (iKind) {
    case kSlotChat:
        if (Between(u, 0, 4))
            kEffects.SelectChatTab(u);
        return true;
    case kSlotTradeskills:
        kEffects.ToggleTradeSkill(u);
        return true;
    case kSlotCommandButtons:
        if (const int iEvent = QuickbarCommandEvent(u); iEvent >= 0)
            kEffects.PostEvent(0, iEvent, 0, 0);
        return true;
    case kSlotQuiver:
        // The index is already the event number, 170 to 173, and is posted unchanged.
        if (Between(u, kFirstQuiverEvent, kFirstQuiverEvent + 3))
            kEffects.PostEvent(kQuiverWindow, u, 0, 0);
        return true;
    default:
        return false;
    }
}

// Acts by kind; false for kinds whose window selection is not cleared.
// Sets bKeepLast when the last selection is to stay as it was.
bool Act(const Selected& kSel, SelectionEffects& kEffects, const LastSelection& kLast, bool& bKeepLast)
{
    // Act's result only decides whether the window's selection is cleared; it does not tell
    // whether anything was done. Trade skill and quiver selections made in a window reach the
    // default case and return false.
    const SelectionReport& r = kSel.report;
    const int32_t u = r.index;
    if (kSel.fromBar && ActFromBar(u, r.slotKind, kEffects))
        return true;
    switch (r.slotKind) {
    case kSlotChat:
        if (const int32_t iChannel = kEffects.ChatChannel(); IsChatTargetChannel(iChannel))
            kEffects.SetChatTarget(iChannel);
        return true;
    case kSlotSpells:
    case kSlotSpellLines:
    case kSlotStyleLines:
    case kSlotAbilities:
        // A plain click in these lists uses nothing; it only gets its selection cleared.
        if (r.fromQuickbar && kEffects.FindListEntry(r.slotKind, u))
            kEffects.SendAbilityUse();
        return true;
    case kSlotReadied:
        ReadiedIcon(u, kSel, kEffects, kLast);
        return true;
    case kSlotNone:
    case kSlotNoAction:
    case kSlotCommandButtons:
        return true;
    case kSlotInventory:
        // Quick bar objects never count as drops, and a plain click on an inventory slot has no
        // effect here.
        if (r.dropped && !kSel.fromBar)
            DropOnInventory(u, kEffects);
        else if (r.fromQuickbar)
            UseInventory(u, kEffects);
        return true;
    case kSlotMerchant:
        // The only case that sets bKeepLast; for the others it stays as Conclude initialised it.
        bKeepLast = MerchantButton(u, kEffects, kLast);
        return true;
    case kSlotTrainer:
        TrainerButton(u, kEffects, kLast);
        return true;
    case kSlotGroup:
        GroupButton(u, kEffects);
        return true;
    case kSlotGroupMembers:
        if (Between(u, 0, 7))
            kEffects.PostEvent(0, kEventFirstGroupMember + u, 0, 0);
        return true;
    case kSlotPet:
        PetButton(u, kEffects);
        return true;
    case kSlotConfirmation:
    case kSlotConfirmationBox:
        kEffects.AnswerConfirmation(u);
        return true;
    case kSlotTrade:
        kEffects.TradeAction(u);
        return true;
    case kSlotAbilityList:
        kEffects.Send(kAbilityListMessage, u, 0);
        return true;
    case kSlotEmblem:
        EmblemButton(u, kEffects);
        return true;
    case kSlotMacros: {
        const std::string kLine = ExpandMacro(kEffects.MacroText(u), kEffects.TargetName());
        // An empty macro sends no chat line.
        if (!kLine.empty())
            kEffects.SendChatLine(kLine);
        return true;
    }
    case kSlotSiege:
        SiegeButton(u, kEffects);
        return true;
    case kSlotBonuses:
        if (u == kBonusesButton)
            kEffects.Send(kBonusesRequest, 0, 0);
        return true;
    case kSlotStorage:
        StorageSlot(r, kEffects);
        return true;
    case kSlotRequest:
        kEffects.Send(kRequestMessage, 0, 0);
        return true;
    case kSlotSelfCraft:
        SelfCraftButton(u, kSel.fromBar, kEffects);
        return true;
    case kSlotConsignment:
    case kSlotMoneySelector:
        if (u == 411 || u == 412)
            kEffects.CommunityCommand(u);
        else
            kEffects.MerchantCommand(u);
        return true;
    case kSlotMarketSearch:
    case kSlotMarketResults:
        kEffects.MarketSearchCommand(u);
        return true;
    default:
        // House windows share one handler and are matched as the range 31 to 36 instead of by
        // single cases.
        if (Between(r.slotKind, kSlotFirstHouse, kSlotLastHouse)) {
            kEffects.HouseCommand(u);
            return true;
        }
        return false;
    }
}

// After acting: the window's selection and the quick bars' are cleared, a
// merchant or trainer selection left behind is cleared, and the selection
// becomes the last one.
void Conclude(const Selected& kSel, SelectionEffects& kEffects, LastSelection& kLast)
{
    bool bKeepLast = false;
    const SelectionReport& r = kSel.report;
    // Act has to stand first in this condition, since it does the work and must run for quick bar
    // input too; such input has no window selection of its own to clear.
    if (Act(kSel, kEffects, kLast, bKeepLast) && !kSel.fromBar)
        kEffects.ClearSelection(r.slotKind);
    if (r.fromQuickbar)
        kEffects.ClearQuickbarSelections();
    // Returning here leaves both the last selection and its highlighted row untouched.
    if (r.slotKind == 0 || bKeepLast)
        return;
    if ((kLast.kind == kSlotMerchant || kLast.kind == kSlotTrainer) && kLast.kind != r.slotKind)
        kEffects.ClearSelection(kLast.kind);
    // Written last, because Act and the test above need the previous selection.
    kLast = LastSelection{r.slotKind, r.index};
}

}  // namespace

// Maps three index ranges and one button: 0 to 3 become 10 to 13, 10 to 27 become 21 to 38 (12
// gives 23), 40 to 79 stay, and 1022 gives 600.
int32_t InventoryDropTarget(int32_t iIndex)
{
    if (Between(iIndex, 0, 3))
        return iIndex + 10;
    if (Between(iIndex, 10, 27))
        return iIndex + 11;
    if (Between(iIndex, 40, 79))
        return iIndex;
    return iIndex == 1022 ? 600 : -1;
}

std::string QuickbarUseLine(int32_t iIndex)
{
    char acLine[32];
    // The thousands pick the command and the rest is the slot: 1007 gives "&use 5 7" and 2007
    // gives "&use2 5 7".
    std::snprintf(acLine, sizeof(acLine), iIndex < 2000 ? "&use %d %d" : "&use2 %d %d", 5, iIndex % 1000);
    return acLine;
}

int32_t QuickbarUseSlot(int32_t iIndex, bool bMountAllowed)
{
    // The slots a quick bar uses are those a window's slot takes items from.
    if (Between(iIndex, 7, 9) && !bMountAllowed)
        return -1;
    // No drag is involved, so default move values are passed and only the slot of the result is
    // used.
    return SourceOfDraggedObject(kSlotInventory, iIndex, DropRule::kWindowSlot, MoveSourceValues{}).slot;
}

std::string ExpandMacro(const std::string& kMacro, const std::string& kTarget)
{
    // Cut before expanding, so a "%t" beyond the limit is never replaced.
    std::string kLine = kMacro.substr(0, kMacroLimit);
    for (size_t uiAt = 0; (uiAt = kLine.find('%', uiAt)) != std::string::npos;) {
        if (uiAt + 1 < kLine.size() && (kLine[uiAt + 1] == 't' || kLine[uiAt + 1] == 'T')) {
            kLine.replace(uiAt, 2, kTarget);
            // Skips the inserted name. Without this a target name containing "%t" would be
            // expanded again and again without end.
            uiAt += kTarget.size();
        } else {
            ++uiAt;
        }
    }
    // Cut once more, since the inserted names can make the line longer than the limit.
    return kLine.substr(0, kMacroLimit);
}

void ActOnSelection(const SelectionReport& kReport, SelectionEffects& kEffects, LastSelection& kLast)
{
    Conclude(Selected{kReport, false}, kEffects, kLast);
}

void ActOnQuickbarObject(int32_t iIndex, int32_t iSlotKind, SelectionEffects& kEffects, LastSelection& kLast)
{
    // Sets both quick bar marks and no drop, so Act tries the quick bar's rules first and the
    // shared handlers treat the object as used, not just clicked.
    Conclude(Selected{SelectionReport{iIndex, iSlotKind, true, false}, true}, kEffects, kLast);
}
