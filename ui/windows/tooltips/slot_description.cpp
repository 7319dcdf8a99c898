#include "ui/windows/tooltips/slot_description.h"

bool DescribeSlot(int iKind, SlotDescription& kOut, int& iIcon, int iIndex, bool bLookups)
{
    // provisional: the full version describes every slot kind from its source table
    (void)iKind;
    (void)kOut;
    (void)iIcon;
    (void)iIndex;
    (void)bLookups;
    return false;
}
