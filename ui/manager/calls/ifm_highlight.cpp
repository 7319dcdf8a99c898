#include "ui/manager/calls/ifm_highlight.h"

#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"

namespace {

constexpr int kCommandKind = 27;
constexpr int kCommandIndex = 63;

}  // namespace

InterfaceHighlightCalls& RecordedInterfaceHighlightCalls() {
    static InterfaceHighlightCalls calls;
    return calls;
}

void IFM_HighlightElement(int element) {
    // provisional: the full version flashes the element's frame until it is used
    IFM_HighlightElementFor(element, 0);
}

void IFM_HighlightElementFor(int element, int milliseconds) {
    // provisional: the full version flashes the element's frame for the time given
    InterfaceHighlightCalls& calls = RecordedInterfaceHighlightCalls();
    ++calls.highlights;
    calls.lastElement = element;
    calls.lastMilliseconds = milliseconds;
}

void IFM_ShowWindow(int window, int show) {
    InterfaceHighlightCalls& calls = RecordedInterfaceHighlightCalls();
    ++calls.windowCalls;
    calls.lastWindow = window;
    calls.lastShow = show;
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    if (window == kCommandKind) {
        manager->ShowWindow(kCommandIndex, show == 1);
        return;
    }
    const int index = IFM_WindowKindToIndex(window);
    if (index != -1) manager->ShowWindow(index, show != 0);
}

void IFM_SetRelicTimer(int value) {
    if (value != 0) {
        RecordedInterfaceHighlightCalls().relicTimer = value;
    }
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetRelicTimer(static_cast<unsigned>(value), 0);
}

void IFM_SetRelicTimerMax(int maximum) {
    if (maximum != 0) {
        RecordedInterfaceHighlightCalls().relicTimerMax = maximum;
    }
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SetRelicTimer(0, static_cast<unsigned>(maximum));
}
