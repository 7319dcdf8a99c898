/*
 * Keeps the context that the house windows share in the interface manager's house member, so it
 * lasts no longer than that manager. Setters do nothing without a manager and getters then answer
 * 0 or false. The rotate window's choice and value travel packed in one number, which
 * IFM_OpenRotateObject builds and IFM_GetRotateObject splits.
 */
#include "ui/manager/calls/ifm_house_context.h"

#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/core/interface_manager.h"
#include "util/string_table.h"

namespace {

constexpr int kRotateWindowKind = 34;
constexpr int kRotateChoiceFactor = 1000;
// The system buffer's category of the lock lines.
constexpr int kSystemCategory = 0;

}  // namespace

int IFM_GetCurrentHouse() {
    const InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? pkManager->house.currentHouse : 0;
}

void IFM_SetCurrentHouse(int iHouse) {
    if (InterfaceManager* pkManager = InterfaceManager::Current()) pkManager->house.currentHouse = iHouse;
}

void IFM_SetHouseLocked(bool bLocked) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    // Leaving early on an unchanged state keeps repeated calls from adding the same line to the
    // system buffer again.
    if (pkManager == nullptr || pkManager->house.interiorLocked == bLocked) return;
    pkManager->AddSystemLine(bLocked ? GetGameText("House interior is now locked.", 1296)
                                     : GetGameText("House interior is no longer locked.", 1297),
                             kSystemCategory);
    pkManager->house.interiorLocked = bLocked;
}

bool IFM_IsHouseLocked() {
    const InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr && pkManager->house.interiorLocked;
}

void IFM_OpenRotateObject(int iChoice, int iValue, int iFlag) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (pkManager == nullptr) return;
    IFM_ShowWindow(kRotateWindowKind, 1);
    // Choice 2 with value 45 is stored as 2045, and division and remainder by 1000 give back 2 and
    // 45. A value of 1000 or more would spill into the choice.
    pkManager->house.rotateObject = iChoice * kRotateChoiceFactor + iValue;
    pkManager->house.rotateFlag = iFlag != 0;
}

int IFM_GetRotateObject(int& iChoice, int& iValue, int& iFlag) {
    const InterfaceManager* pkManager = InterfaceManager::Current();
    const int iStored = pkManager != nullptr ? pkManager->house.rotateObject : 0;
    iChoice = iStored / kRotateChoiceFactor;
    iValue = iStored % kRotateChoiceFactor;
    iFlag = pkManager != nullptr && pkManager->house.rotateFlag ? 1 : 0;
    return iFlag;
}
