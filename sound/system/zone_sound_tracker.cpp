/*
 * Decides each frame whether zone sounds load, run or stay silent; a frame without a world lifts a
 * stop.
 */
#include "sound/system/zone_sound_tracker.h"

ZoneSoundTracker::Step ZoneSoundTracker::Frame(bool worldPresent, int zone) {
    if (!worldPresent) {
        if (stopped_) {
            stopped_ = false;
            current_ = -1;
        }
        return Step::kSilent;
    }
    if (stopped_)
        return Step::kSilent;
    if (zone != current_) {
        current_ = zone;
        return Step::kLoad;
    }
    return Step::kRun;
}
