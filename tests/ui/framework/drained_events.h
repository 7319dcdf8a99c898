#pragma once

#include <vector>

#include "ui/framework/core/ui_events.h"

// Takes every waiting event out of the queue, oldest first.
inline std::vector<UIEvent> DrainedEvents(UIEventQueue& kQueue)
{
    std::vector<UIEvent> kEvents;
    UIEvent kEvent;
    while (kQueue.GetCount() > 0) {
        kQueue.PopFront(kEvent);
        kEvents.push_back(kEvent);
    }
    return kEvents;
}
