/*
 * Declares the SelectionEffects implementation that acts on the live interface. Callers such as
 * MoveDraggedObjectToSlot work through the base class, so their rules need no window of their own.
 * The class adds no data members, which makes its instances interchangeable: what they read and
 * change lives in the interface, the session and one static shared by them all.
 */
#pragma once

#include "ui/windows/trade/selection_actions.h"

// The selection actions carried out on the interface and through the
// client's requests.
class InterfaceSelectionEffects final : public SelectionEffects {
public:
    void TradeAction(int32_t iButton) override;
    void MerchantCommand(int32_t iCommand) override;
    void MarketSearchCommand(int32_t iCommand) override;
    void CommunityCommand(int32_t iEvent) override;
    void HouseCommand(int32_t iCommand) override;
    void RunChatCommand(const std::string& kLine) override;
    void UseItemSlot(int32_t iSlot) override;
    bool MountAllowed() override;
    // The index is usable only when this returns true.
    bool DraggedObject(int32_t& iKind, int32_t& iIndex) override;
    int32_t DraggedCount() override;
    int32_t ConsignmentItemValue(int32_t iEntry) override;
    void MoveItem(int32_t iTarget, int32_t iSource, int32_t iCount) override;
    void PetCommand(int32_t a, int32_t b, int32_t c) override;
    void SiegeCommand(int32_t iCommand, int32_t iAmmunition) override;
    int32_t SelectedAmmunition() override;
    std::string MacroText(int32_t iMacro) override;
    std::string TargetName() override;
    void SendChatLine(const std::string& kLine) override;
    void AnswerConfirmation(int32_t iButton) override;
    void ClearSelection(int32_t iKind) override;
    void ClearQuickbarSelections() override;
    void Say(const std::string& kText) override;
    void Send(int32_t iMessage, int32_t a, int32_t b) override;
    void PostEvent(int32_t iWindow, int32_t iEvent, int32_t iParam1, int32_t iParam2) override;
    void ShowWindow(int32_t iKind, bool bShow) override;
    // Sets kName only when it returns true.
    bool FindSpell(int32_t iIndex, std::string& kName) override;
    bool IsAbilityIcon(int32_t iIndex) override;
    bool FindListEntry(int32_t iSlotKind, int32_t iIndex) override;
    void SendSpellUse() override;
    void SendAbilityUse() override;
    int32_t InteractionCooldown() override;
    void SetInteractionCooldown(int32_t iMilliseconds) override;
    void RefreshWindow(int32_t iSlotKind) override;
    // Asking changes the answer, so call this once per press and keep the result.
    int32_t ToggleGroupQuery() override;
    int32_t ChatChannel() override;
    void SetChatTarget(int32_t iChannel) override;
    void SelectChatTab(int32_t iTab) override;
    // Leaves the array as it was when there is no picker, so the caller has to fill it with
    // defaults first.
    void EmblemChoice(int32_t (&aiValues)[4]) override;
    // With bSend the choice goes out as a request; without it, it only changes the displayed
    // values.
    void UseEmblem(const int32_t (&aiValues)[4], bool bSend) override;
    int32_t PlayerRealm() override;
    void StoragePage(int32_t& iFirst, int32_t& iCount) override;
    int32_t DescribedKind() override;
    void ToggleTradeSkill(int32_t iSkill) override;
};
