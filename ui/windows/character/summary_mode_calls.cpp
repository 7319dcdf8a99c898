/*
 * Registers two callbacks that read and set the summary window's mode; each tests the window's
 * type, so another window reads as mode 0 and ignores a new mode.
 */
#include "ui/windows/character/summary_mode_calls.h"

#include "ui/manager/calls/ifm_window_access.h"
#include "ui/windows/character/stats_sub_windows.h"

void ConnectSummaryModeCalls() {
    SummaryModeCalls kCalls;
    kCalls.mode = [](const UIWindowBase& kWindow) {
        const auto* pkSummary = dynamic_cast<const SummaryWindow*>(&kWindow);
        return pkSummary != nullptr ? pkSummary->GetMode() : 0;
    };
    kCalls.setMode = [](UIWindowBase& kWindow, int iMode) {
        if (auto* pkSummary = dynamic_cast<SummaryWindow*>(&kWindow)) pkSummary->SetMode(iMode);
    };
    SetSummaryModeCalls(kCalls);
}
