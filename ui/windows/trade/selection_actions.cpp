#include "ui/windows/trade/selection_actions.h"

#include <cstdio>

namespace {

constexpr int32_t kDragInventory = 5;
constexpr int32_t kDragQuiver = 42;
constexpr int32_t kMacroLimit = 255;
constexpr int32_t kBonusesButton = 1034;
constexpr int32_t kBonusesRequest = 202;
constexpr int32_t kRequestMessage = 220;
constexpr int32_t kAbilityListMessage = 237;

bool Between(int32_t i, int32_t iLow, int32_t iHigh) { return i >= iLow && i <= iHigh; }

void DropOnInventory(int32_t iIndex, SelectionEffects& kEffects)
{
    const int32_t iTarget = InventoryDropTarget(iIndex);
    int32_t iKind = 0;
    int32_t iDragged = 0;
    int32_t iCount = 0;
    if (iTarget < 0 || !kEffects.DraggedObject(iKind, iDragged, iCount))
        return;
    int32_t iThird = 0;
    // A dropped inventory item may come from interface slots 10-27.
    const int32_t iSource = iKind == kDragInventory && Between(iDragged, 26, 27)
                                ? iDragged + 11
                                : DragSourceSlot(iKind, iDragged, iCount, iThird);
    if (iSource >= 0)
        kEffects.MoveItem(iTarget, iSource, iThird);
}

void UseInventory(int32_t iIndex, SelectionEffects& kEffects)
{
    if (iIndex >= 1000) {
        kEffects.RunChatCommand(QuickbarUseLine(iIndex));
        return;
    }
    const bool bMount = Between(iIndex, 7, 9) && kEffects.MountAllowed();
    if (const int32_t iSlot = QuickbarUseSlot(iIndex, bMount); iSlot >= 0)
        kEffects.UseItemSlot(iSlot);
}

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

// Acts by kind; false for kinds whose window selection is not cleared.
bool Act(const SelectionReport& r, SelectionEffects& kEffects)
{
    const int32_t u = r.index;
    switch (r.slotKind) {
    case kSlotNone:
    case kSlotNoAction:
    case kSlotCommandButtons:
        return true;
    case kSlotInventory:
        if (r.dropped)
            DropOnInventory(u, kEffects);
        else if (r.fromQuickbar)
            UseInventory(u, kEffects);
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
        kEffects.SendSimple(kAbilityListMessage, u);
        return true;
    case kSlotMacros: {
        const std::string kLine = ExpandMacro(kEffects.MacroText(u), kEffects.TargetName());
        if (!kLine.empty())
            kEffects.SendChatLine(kLine);
        return true;
    }
    case kSlotSiege:
        SiegeButton(u, kEffects);
        return true;
    case kSlotBonuses:
        if (u == kBonusesButton)
            kEffects.SendSimple(kBonusesRequest, 0);
        return true;
    case kSlotRequest:
        kEffects.SendSimple(kRequestMessage, 0);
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
        if (Between(r.slotKind, kSlotFirstHouse, kSlotLastHouse)) {
            kEffects.HouseCommand(u);
            return true;
        }
        return false;
    }
}

}  // namespace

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

int32_t DragSourceSlot(int32_t iDragKind, int32_t iIndex, int32_t iCount, int32_t& iThird)
{
    iThird = 0;
    if (iDragKind == kDragQuiver)
        return iIndex;
    if (iDragKind != kDragInventory)
        return -1;
    if (Between(iIndex, 0, 3))
        return iIndex + 10;
    if (Between(iIndex, 7, 9))
        return iIndex;
    if (Between(iIndex, 10, 25))
        return iIndex + 11;
    if (Between(iIndex, 40, 109)) {
        iThird = iCount;
        return iIndex;
    }
    return -1;
}

std::string QuickbarUseLine(int32_t iIndex)
{
    char acLine[32];
    std::snprintf(acLine, sizeof(acLine), iIndex < 2000 ? "&use %d %d" : "&use2 %d %d", 5, iIndex % 1000);
    return acLine;
}

int32_t QuickbarUseSlot(int32_t iIndex, bool bMountAllowed)
{
    if (Between(iIndex, 0, 3))
        return iIndex + 10;
    if (Between(iIndex, 7, 9))
        return bMountAllowed ? iIndex : -1;
    if (Between(iIndex, 10, 25))
        return iIndex + 11;
    return Between(iIndex, 40, 109) ? iIndex : -1;
}

std::string ExpandMacro(const std::string& kMacro, const std::string& kTarget)
{
    std::string kLine = kMacro.substr(0, kMacroLimit);
    for (size_t uiAt = 0; (uiAt = kLine.find('%', uiAt)) != std::string::npos;) {
        if (uiAt + 1 < kLine.size() && (kLine[uiAt + 1] == 't' || kLine[uiAt + 1] == 'T')) {
            kLine.replace(uiAt, 2, kTarget);
            uiAt += kTarget.size();
        } else {
            ++uiAt;
        }
    }
    return kLine.substr(0, kMacroLimit);
}

void ActOnSelection(const SelectionReport& kReport, SelectionEffects& kEffects, LastSelection& kLast)
{
    if (Act(kReport, kEffects))
        kEffects.ClearSelection(kReport.slotKind);
    if (kReport.fromQuickbar)
        kEffects.ClearQuickbarSelections();
    if (kReport.slotKind == 0)
        return;
    if ((kLast.kind == kSlotMerchant || kLast.kind == kSlotTrainer) && kLast.kind != kReport.slotKind)
        kEffects.ClearSelection(kLast.kind);
    kLast = LastSelection{kReport.slotKind, kReport.index};
}
