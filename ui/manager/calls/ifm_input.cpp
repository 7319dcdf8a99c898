#include "ui/manager/calls/ifm_input.h"

void IFM_WheelAt(int, int, int) {
    // provisional: the full version scrolls the interface element under the point
}

void LoadClientOptions() {
    // provisional: the full version reads "HideGraves" and "EffectsFlag"
}

int IFM_CrashRecordFlag() {
    // provisional: the full version returns the interface manager's flag
    return 0;
}
