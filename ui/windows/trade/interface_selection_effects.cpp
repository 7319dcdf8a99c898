/*
 * Carries out the selection actions by passing each one on to the interface calls, the window
 * actions, the selection tables or the player session. Item, pet, siege and emblem requests go out
 * through sendRequest, while spell and ability uses are sent by the selection tables. The only
 * state kept here is the group query toggle; everything else is read anew at each call, so answers
 * follow the interface as it stands at that moment.
 */
#include "ui/windows/trade/interface_selection_effects.h"

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "ui/framework/core/ui_events.h"
#include "ui/manager/calls/ifm_chat_panes.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_emblem.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_market.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/commands/chat_command.h"
#include "ui/windows/community/community_commands.h"
#include "ui/windows/dispatch/described_selection.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/help/appeals.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/trade/consignment_view.h"
#include "ui/windows/trade/emblem_picker_window.h"
#include "ui/windows/trade/selection_actions.h"
#include "ui/windows/trade/selection_lookups.h"
#include "ui/windows/trade/trade_rules.h"
#include "ui/manager/calls/ifm_feature_lists.h"

namespace {

// Send compares its message with this number to choose the selection tables over the plain request
// path.
constexpr int kAbilityListUse = 237;
constexpr int kOwnName = 3;
constexpr std::size_t kObjectNameSize = 48;
// The group window's index, whose slots are of the group slot kind.
constexpr int kGroupWindow = 13;

// The consignment merchant, money selector and market windows.
ConsignmentView MerchantView()
{
    ConsignmentView kView;
    // The view is built anew for each merchant or market command, so the source of free inventory
    // places has to be set each time before a handler gets the view.
    kView.SetFreePlaceSource(SelectionTables().freeInventoryPlace);
    return kView;
}

}  // namespace

void InterfaceSelectionEffects::TradeAction(int32_t iButton)
{
    // Taking the trade window marks it for a redraw.
    if (IFM_GetWindow(kTradeWindowKind))
        ApplyTradeButton(iButton);
}

void InterfaceSelectionEffects::MerchantCommand(int32_t iCommand)
{
    ConsignmentView kView = MerchantView();
    HandleMerchantCommand(iCommand, kView);
}

void InterfaceSelectionEffects::MarketSearchCommand(int32_t iCommand)
{
    ConsignmentView kView = MerchantView();
    HandleMarketSearchCommand(iCommand, kView);
}

void InterfaceSelectionEffects::CommunityCommand(int32_t iEvent) { HandleCommunityEvent(iEvent); }

void InterfaceSelectionEffects::HouseCommand(int32_t iCommand) { HandleHouseCommand(iCommand); }

// The leading :: picks the free function. Inside the class the plain name finds this member, which
// takes a single argument.
void InterfaceSelectionEffects::RunChatCommand(const std::string& kLine) { ::RunChatCommand(kLine.c_str(), false); }

void InterfaceSelectionEffects::UseItemSlot(int32_t iSlot)
{
    // The use mode is read when the request is built, so it is the mode in force at the moment of
    // use.
    WindowActions().sendRequest(kRequestUseRequest, {iSlot, ItemUseMode()});
}

bool InterfaceSelectionEffects::MountAllowed() { return SummonMount(); }

bool InterfaceSelectionEffects::DraggedObject(int32_t& iKind, int32_t& iIndex)
{
    // The lookup returns the index and writes the kind through the pointer. A negative index means
    // no drag, and the kind should then be ignored.
    iIndex = IFM_GetDraggedObject(&iKind);
    return iIndex >= 0;
}

int32_t InterfaceSelectionEffects::DraggedCount() { return IFM_GetDragState(); }

// MoveDraggedObjectToSlot sends this number as the third value when an entry is dragged out of the
// consignment list, in place of the dragged count.
int32_t InterfaceSelectionEffects::ConsignmentItemValue(int32_t iEntry) { return IFM_GetConsignmentItemCount(iEntry); }

void InterfaceSelectionEffects::MoveItem(int32_t iTarget, int32_t iSource, int32_t iCount)
{
    // The modal flag is set before the request goes out. Callers have already checked both slots,
    // as no range is tested here.
    IFM_SetModalFlag(1);
    WindowActions().sendRequest(kRequestMoveItem, {iTarget, iSource, iCount});
}

void InterfaceSelectionEffects::PetCommand(int32_t a, int32_t b, int32_t c)
{
    WindowActions().sendRequest(kRequestPetCommand, {a, b, c});
}

void InterfaceSelectionEffects::SiegeCommand(int32_t iCommand, int32_t iAmmunition)
{
    WindowActions().sendRequest(kRequestSiege, {iCommand, iAmmunition});
}

int32_t InterfaceSelectionEffects::SelectedAmmunition() { return WindowActions().siegeAmmunition(); }

std::string InterfaceSelectionEffects::MacroText(int32_t iMacro)
{
    const char* pcText = IFM_GetMacroText(iMacro);
    // A macro without text becomes an empty string, since building a std::string from a null
    // pointer is undefined.
    return pcText ? pcText : "";
}

std::string InterfaceSelectionEffects::TargetName()
{
    // The buffer starts zeroed, so with no target (0) the lookup is skipped and the name comes
    // back empty.
    char acName[kObjectNameSize] = {};
    if (const int32_t iTarget = Session().selection.currentTarget; iTarget != 0)
        GetGameObjectName(kOwnName, iTarget, acName, sizeof(acName));
    return acName;
}

void InterfaceSelectionEffects::SendChatLine(const std::string& kLine) { WindowActions().sendChatLine(kLine.c_str(), 1); }

void InterfaceSelectionEffects::AnswerConfirmation(int32_t iButton) { AnswerConfirmationButton(iButton); }

void InterfaceSelectionEffects::ClearSelection(int32_t iKind) { IFM_ClearSelectionForSlotKind(iKind); }

void InterfaceSelectionEffects::ClearQuickbarSelections() { IFM_ClearSelectionForDragKind(kAllQuickbarsDragKind); }

void InterfaceSelectionEffects::Say(const std::string& kText) { WindowActions().systemLine(kText.c_str()); }

void InterfaceSelectionEffects::Send(int32_t iMessage, int32_t a, int32_t b)
{
    // An ability-list use takes only the first value and drops b; for other messages the number is
    // cast straight to a WindowRequest and both values are sent.
    if (iMessage == kAbilityListUse)
        SelectionTables().sendAbilityListUse(a);
    else
        WindowActions().sendRequest(static_cast<WindowRequest>(iMessage), {a, b});
}

void InterfaceSelectionEffects::PostEvent(int32_t iWindow, int32_t iEvent, int32_t iParam1, int32_t iParam2)
{
    // The second argument is the control id, which is 0 because these events come from no
    // particular control.
    PostUIEvent(iWindow, 0, iEvent, iParam1, iParam2);
}

void InterfaceSelectionEffects::ShowWindow(int32_t iKind, bool bShow) { WindowActions().showWindow(iKind, bShow); }

bool InterfaceSelectionEffects::FindSpell(int32_t iIndex, std::string& kName)
{
    char acName[64] = {};
    // On a miss the function returns before kName is written, so the caller's string keeps its old
    // content.
    if (SelectionTables().spellPlace(iIndex, acName, sizeof(acName)) != kSpellPlaceSpell)
        return false;
    kName = acName;
    return true;
}

bool InterfaceSelectionEffects::IsAbilityIcon(int32_t iIndex)
{
    // Only the kind of place matters here; the name is fetched because the lookup takes a buffer,
    // and is then thrown away.
    char acName[64] = {};
    return SelectionTables().spellPlace(iIndex, acName, sizeof(acName)) == kSpellPlaceAbility;
}

bool InterfaceSelectionEffects::FindListEntry(int32_t iSlotKind, int32_t iIndex)
{
    return SelectionTables().listEntry(iSlotKind, iIndex);
}

void InterfaceSelectionEffects::SendSpellUse() { SelectionTables().sendSpellUse(); }

void InterfaceSelectionEffects::SendAbilityUse() { SelectionTables().sendAbilityUse(); }

int32_t InterfaceSelectionEffects::InteractionCooldown() { return Session().controlTimers.interaction; }

// This writes the same session timer that InteractionCooldown reads, so a new value replaces
// whatever was left of the old one.
void InterfaceSelectionEffects::SetInteractionCooldown(int32_t iMilliseconds) { Session().controlTimers.interaction = iMilliseconds; }

void InterfaceSelectionEffects::RefreshWindow(int32_t iSlotKind)
{
    // Every slot kind other than the trainer's refreshes the group window, so a new kind with a
    // window of its own needs its own branch here.
    if (iSlotKind == kSlotTrainer) {
        WindowActions().refreshTrainerWindow();
        return;
    }
    // Taking a code-built window marks it for a redraw.
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->GetWindowByIndex(kGroupWindow);
}

int32_t InterfaceSelectionEffects::ToggleGroupQuery()
{
    // The toggle outlives the object and is shared by all instances. The first call returns 1, the
    // next 0, then 1 again.
    static int32_t s_iQuery = 0;
    s_iQuery = s_iQuery == 0 ? 1 : 0;
    return s_iQuery;
}

int32_t InterfaceSelectionEffects::ChatChannel()
{
    return IFM_GetChatTabFlag();
}

void InterfaceSelectionEffects::SetChatTarget(int32_t iChannel)
{
    // Without a control record the new target is dropped, not kept for later.
    if (PlayerControlRecord* pkControl = Session().records.control)
        pkControl->chatTarget = iChannel;
}

void InterfaceSelectionEffects::SelectChatTab(int32_t iTab)
{
    IFM_SelectChatTab(iTab);
}

void InterfaceSelectionEffects::EmblemChoice(int32_t (&aiValues)[4])
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    // The cast gives null both when the window is absent and when it is of another class, so one
    // test below covers both.
    const auto* pkPicker =
        pkManager ? dynamic_cast<EmblemPickerWindow*>(pkManager->GetTemplateWindow(kWindowEmblemPicker)) : nullptr;
    if (!pkPicker)
        return;
    // UseEmblem reads the array in this same order: emblem, kind, first colour, second colour. The
    // two must change together.
    aiValues[0] = pkPicker->GetEmblem();
    aiValues[1] = pkPicker->GetKind();
    aiValues[2] = pkPicker->GetFirstColour();
    aiValues[3] = pkPicker->GetSecondColour();
}

void InterfaceSelectionEffects::UseEmblem(const int32_t (&aiValues)[4], bool bSend)
{
    if (bSend) {
        // The request carries all four values, while the display path below leaves out the emblem
        // index.
        WindowActions().sendRequest(kRequestEmblem, {aiValues[0], aiValues[1], aiValues[2], aiValues[3]});
        return;
    }
    // The display takes the colours and the kind as the picker reads them
    // back: first colour, second colour, kind.
    const int aiShown[3] = {aiValues[2], aiValues[3], aiValues[1]};
    // For the choice {5, 2, 7, 3} the display gets {7, 3, 2}.
    IFM_SetPlayerDisplayValues(aiShown);
}

int32_t InterfaceSelectionEffects::PlayerRealm() { return WindowActions().playerRealm(); }

void InterfaceSelectionEffects::StoragePage(int32_t& iFirst, int32_t& iCount)
{
    // The two values belong together: the caller adds a dragged index to the first slot only after
    // testing it against the count.
    iFirst = IFM_GetVaultFirstSlot();
    iCount = IFM_GetVaultSlotCount();
}

int32_t InterfaceSelectionEffects::DescribedKind() { return CurrentDescribedSelection().kind; }

void InterfaceSelectionEffects::ToggleTradeSkill(int32_t iSkill) { IFM_ToggleTradeSkillRecipe(iSkill); }
