/*
 * Points the player at quick bar slots, shows or hides windows and feeds the relic timer, each
 * through the current interface manager and with no effect without one. IFM_ShowWindow takes a
 * window kind and translates it to an index, while the hide and toggle calls take the index
 * itself.
 */
#include "ui/manager/calls/ifm_highlight.h"

#include <cstdint>

#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"

namespace {

constexpr int kCommandKind = 27;
constexpr int kCommandIndex = 63;
constexpr int kHighlightedBar = 0;
constexpr int kMinoRelicKind = 61;

}  // namespace

void IFM_HighlightElement(int element) { IFM_HighlightElementFor(element, 0); }

// The element is a slot 0-9 of the first quick bar's shown page, or the
// whole bar as the byte 255 (-1); the bar ignores other elements.
void IFM_HighlightElementFor(int element, int milliseconds) {
    WatchCall("IFM_HighlightElementFor", element, milliseconds);
    InterfaceManager* manager = InterfaceManager::Current();
    ManagedQuickbar* bar = manager != nullptr ? manager->GetQuickbar(kHighlightedBar) : nullptr;
    // The low byte is read as signed, so both 255 and -1 arrive as -1, the whole bar, while slot 3
    // stays 3.
    if (bar != nullptr) bar->StartHighlight(static_cast<std::int8_t>(element & 0xFF), milliseconds);
}

void IFM_ShowWindow(int window, int show) {
    WatchCall("IFM_ShowWindow", window, show);
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    // This kind skips the lookup and goes straight to index 63. It shows only for exactly 1,
    // whereas other kinds show for any value but 0: a show of 2 hides this window and opens
    // another.
    if (window == kCommandKind) {
        manager->ShowWindow(kCommandIndex, show == 1);
        return;
    }
    // -1 means the kind has no window index, and the call then does nothing.
    const int index = IFM_WindowKindToIndex(window);
    if (index != -1) manager->ShowWindow(index, show != 0);
}

void IFM_ShowMinoRelicWindow(int show) { IFM_ShowWindow(kMinoRelicKind, show); }

void IFM_HideWindowsById(int windowIndex) {
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetWindowsShownById(windowIndex, false);
}

void IFM_ToggleWindowsById(int windowIndex) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager != nullptr) manager->SetWindowsShownById(windowIndex, !manager->IsWindowIdShown(windowIndex));
}

void IFM_SetRelicTimer(int value) {
    WatchCall("IFM_SetRelicTimer", value);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetRelicTimer(static_cast<unsigned>(value), 0);
}

void IFM_SetRelicTimerMax(int maximum) {
    WatchCall("IFM_SetRelicTimerMax", maximum);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetRelicTimer(0, static_cast<unsigned>(maximum));
}
