/*
 * A slot's kind and index are translated into a posted interface event; kinds other than commands
 * and window buttons post nothing and return false.
 */
#include "ui/windows/quickbar/quickbar_commands.h"

#include "ui/framework/core/ui_events.h"

int QuickbarCommandEvent(int iIndex)
{
    if (iIndex >= 1000 && iIndex <= 1014)
        return iIndex - 900;
    if (iIndex == 1015)
        return 120;
    // The run of events resumes after 1015: 1014 gives 114, 1016 gives 115 and 1020 gives 119.
    if (iIndex >= 1016 && iIndex <= 1020)
        return iIndex - 901;
    if (iIndex == 1021)
        return 213;
    if (iIndex == 1022)
        return 222;
    return -1;
}

bool PostQuickbarSlotUse(int iKind, int iIndex)
{
    if (iKind == kQuickbarCommandKind) {
        const int iEvent = QuickbarCommandEvent(iIndex);
        if (iEvent >= 0)
            PostUIEvent(0, 0, iEvent, 0, 0);
        return iEvent >= 0;
    }
    if (iKind == kQuickbarWindowButtonKind) {
        PostUIEvent(kQuickbarWindowButtonWindow, 0, iIndex, 0, 0);
        return true;
    }
    return false;
}
