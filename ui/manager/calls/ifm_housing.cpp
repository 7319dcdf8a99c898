#include "ui/manager/calls/ifm_housing.h"

namespace {

InterfaceHousingCalls gCalls;

}  // namespace

void IFM_SetHouseLists(const HouseWindowLists& lists) {
    // provisional: the full version fills the house purchase and permission window's lists
    ++gCalls.listCalls;
    gCalls.lists = lists;
}

void IFM_SetHouseAppearance(const HouseAppearanceLists& lists) {
    // provisional: the full version fills the house appearance window's current parts and choices
    ++gCalls.appearanceCalls;
    gCalls.appearance = lists;
}

InterfaceHousingCalls& RecordedInterfaceHousingCalls() { return gCalls; }
