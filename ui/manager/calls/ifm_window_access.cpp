/*
 * Gives callers outside the manager narrow access to a few windows: a lookup by window kind, the
 * summary window's mode steps and the interact window's scrolling. The summary mode is read and
 * set through two function pointers, which SetSummaryModeCalls must install first; until then the
 * stepping calls do nothing.
 */
#include "ui/manager/calls/ifm_window_access.h"

#include <algorithm>
#include <iterator>

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/windows/interact_window.h"

namespace {

// The kinds IFM_GetWindow accepts; any other kind gets none, even if the kind table has an index
// for it.
constexpr int kWindowKinds[] = {4, 6, 13, 29, 30, 31, 32, 33, 34, 38, 40, 41};
constexpr int kKeepLine = -1;

SummaryModeCalls gSummary;

// Experience, then realm points, then (when the champion mode is offered)
// champion experience, then experience again.
int NextSummaryMode(int mode, bool championOffered) {
    // With the champion mode offered the steps run 0, 2, 1, 0; without it they run 0, 2, 0. A mode
    // outside these falls back to 0, so the cycle recovers from any value.
    switch (mode) {
        case 0: return 2;
        case 2: return championOffered ? 1 : 0;
        default: return 0;
    }
}

void StepSummaryMode(bool championOffered) {
    InterfaceManager* manager = InterfaceManager::Current();
    UIWindowBase* summary = manager != nullptr ? manager->GetTemplateWindow(kWindowSummary) : nullptr;
    // Both pointers are needed, since the next mode is worked out from the current one.
    if (summary == nullptr || gSummary.mode == nullptr || gSummary.setMode == nullptr) return;
    gSummary.setMode(*summary, NextSummaryMode(gSummary.mode(*summary), championOffered));
}

}  // namespace

GridPanel* IFM_GetWindow(int kind) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || std::find(std::begin(kWindowKinds), std::end(kWindowKinds), kind) == std::end(kWindowKinds))
        return nullptr;
    return manager->GetWindowByIndex(IFM_WindowKindToIndex(kind));
}

void SetSummaryModeCalls(const SummaryModeCalls& kCalls) { gSummary = kCalls; }

void IFM_CycleSummaryMode() { StepSummaryMode(true); }

void IFM_ToggleSummaryExperience() {
    const InterfaceManager* manager = InterfaceManager::Current();
    StepSummaryMode(manager != nullptr && manager->secondExperience);
}

void IFM_ScrollInteractText(int line) {
    InterfaceManager* manager = InterfaceManager::Current();
    UIWindowBase* window = manager != nullptr ? manager->GetTemplateWindow(kWindowInteract) : nullptr;
    auto* text = window != nullptr ? dynamic_cast<TextArea*>(window->FindControlById(InteractWindow::kTextControl))
                                   : nullptr;
    // The dynamic_cast gives null when the control is missing or is no TextArea, and the call then
    // ends without effect.
    if (text != nullptr) text->ScrollTo(line == kKeepLine ? text->GetScrollTop() : line);
}

void IFM_ClearCharacterWindowState() {
    // provisional: the full version sets to 0 the character window's state integer that the mouse routing
    // reads; the character window keeps no such state yet
}
