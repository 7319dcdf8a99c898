#include "ui/manager/calls/ifm_capability.h"

std::uint8_t IFM_CapabilityByte() {
    // provisional: the full version returns the interface manager's byte for the capability record;
    // which of the manager's values it is is not settled yet, so it is 0
    return 0;
}
