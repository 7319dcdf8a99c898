#include "ui/pregame/screens/pregame_capability_values.h"

const PregameCapabilityRecord& PregameCapabilityValues() {
    // provisional: the full version gives the flag and the byte the pre-game screens set; which of
    // their settings these are is not settled yet, so both stay 0
    static const PregameCapabilityRecord values;
    return values;
}
