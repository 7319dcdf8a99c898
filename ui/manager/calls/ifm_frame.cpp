/*
 * Starts countdowns, stores a timed marker and flashes parts of the interface by code number. A
 * countdown lives in the store values timer_time and timer_text, while the marker is kept on the
 * interface manager. Flash codes are tested one range after another with the quick bar last, and a
 * code outside them all does nothing.
 */
#include "ui/manager/calls/ifm_frame.h"

#include "ui/framework/core/ui_control.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"

namespace {

constexpr const char* kProductTitle = "Product";
// Indexed by the code's distance from kFlashCommandControlFirst: the first code flashes control
// 18, the next 21, the third 2. No more than three codes may lie before kFlashStatsIndexWindow, or
// the index would leave the array.
constexpr int kCommandControls[] = {18, 21, 2};
constexpr int kStatsIndexFirstControl = 1000;
constexpr int kStatsIndexControls = 6;
constexpr int kChatEntryControl = 1002;
constexpr int kQuickbarSlots = 10;
constexpr int kWholeBar = -1;
constexpr int kFlashedBar = 0;

// Sets the countdown to the seconds and starts it from 0.
void StartCountdown(InterfaceDataStore& store, int seconds, const char* title) {
    // For 30 seconds the maximum becomes 30 and the value 0. The title is written even when the
    // store has no timer_time.
    if (ProgressValue* timer = store.FindNumber("timer_time")) {
        timer->maximum = static_cast<float>(seconds);
        timer->value = 0.0f;
        timer->changed = true;
    }
    SetStoreText(store, "timer_text", title != nullptr ? title : "");
}

void FlashWindow(InterfaceManager& manager, int index) {
    UIWindowBase* window = manager.GetTemplateWindow(index);
    // A window that is already flashing is left alone, so repeated calls do not restart its flash.
    if (window != nullptr && !window->IsFlashing()) window->StartFlash();
}

void FlashControl(InterfaceManager& manager, int index, int controlId) {
    UIWindowBase* window = manager.GetTemplateWindow(index);
    UIControl* control = window != nullptr ? window->FindControlById(controlId) : nullptr;
    if (control != nullptr && !control->IsFlashing()) control->StartFlash();
}

}  // namespace

void IFM_StartTimer(int seconds, const char* title) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || manager->GetDataStore() == nullptr) return;
    // The values are set before the window is shown, so it does not open on the previous
    // countdown.
    StartCountdown(*manager->GetDataStore(), seconds, title);
    manager->ShowWindow(kWindowTimer, true);
}

void IFM_StartProductTimer(int seconds) {
    // provisional: the full version also shows the timer display itself, without opening the timer window
    if (InterfaceDataStore* store = CurrentDataStore()) StartCountdown(*store, seconds, kProductTitle);
}

void IFM_SetTimedMarker(int value, int milliseconds) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    // A new marker overwrites the value and remaining time of one still running. The time is in
    // milliseconds, unlike the timers above, which take seconds.
    manager->timedMarkerValue = value;
    manager->countdown = milliseconds;
}

void IFM_FlashInterfaceElement(int code) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    if (code == kFlashCommandWindow) return FlashWindow(*manager, kWindowCommand);
    if (code >= kFlashCommandControlFirst && code < kFlashStatsIndexWindow)
        return FlashControl(*manager, kWindowCommand, kCommandControls[code - kFlashCommandControlFirst]);
    if (code == kFlashStatsIndexWindow) return FlashWindow(*manager, kWindowStatsIndex);
    // Six codes in a row stand for controls 1000 to 1005, so the first code plus 2 flashes control
    // 1002.
    if (code >= kFlashStatsIndexControlFirst && code < kFlashStatsIndexControlFirst + kStatsIndexControls)
        return FlashControl(*manager, kWindowStatsIndex, kStatsIndexFirstControl + code - kFlashStatsIndexControlFirst);
    if (code == kFlashSummaryWindow) return FlashWindow(*manager, kWindowSummary);
    if (code == kFlashChatEntry) return FlashControl(*manager, kWindowChat, kChatEntryControl);
    if (code == kFlashCompassWindow) return FlashWindow(*manager, kWindowCompass);
    // Codes not matched above all get here, and without bar 0 they are ignored.
    ManagedQuickbar* bar = manager->GetQuickbar(kFlashedBar);
    if (bar == nullptr) return;
    if (code == kFlashQuickbar) return bar->StartHighlight(kWholeBar, 0);
    // The distance from the first slot code is the slot number, 0 to 9.
    if (code >= kFlashQuickbarSlotFirst && code < kFlashQuickbarSlotFirst + kQuickbarSlots)
        bar->StartHighlight(code - kFlashQuickbarSlotFirst, 0);
}
