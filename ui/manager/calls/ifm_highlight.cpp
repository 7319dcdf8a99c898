#include "ui/manager/calls/ifm_highlight.h"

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
    // provisional: the full version opens or closes the interface window
    InterfaceHighlightCalls& calls = RecordedInterfaceHighlightCalls();
    ++calls.windowCalls;
    calls.lastWindow = window;
    calls.lastShow = show;
}

void IFM_SetRelicTimer(int value) {
    // provisional: the full version shows the value in the relic timer gauge
    if (value != 0) {
        RecordedInterfaceHighlightCalls().relicTimer = value;
    }
}

void IFM_SetRelicTimerMax(int maximum) {
    // provisional: the full version scales the relic timer gauge to the maximum
    if (maximum != 0) {
        RecordedInterfaceHighlightCalls().relicTimerMax = maximum;
    }
}
