#include "client/messages/client_capabilities.h"

#include <cstring>

#include "client/main_loop/display_switch.h"
#include "client/state/client_state.h"
#include "util/system/system_info.h"

namespace {

constexpr std::uint8_t kWindowedBit = 1 << 3;
constexpr std::uint8_t kSecondInstanceBit = 1 << 4;
constexpr std::uint8_t kContentAlwaysBit = 1 << 5;

}  // namespace

void BuildClientCapabilities(std::uint8_t* out) {
    std::memset(out, 0, kClientCapabilitiesSize);
    int width = 0;
    int height = 0;
    GetWorldResolution(&width, &height);
    out[0] = static_cast<std::uint8_t>(width / 10);
    out[1] = static_cast<std::uint8_t>(height / 10);
    out[2] = static_cast<std::uint8_t>((WindowedMode != 0 ? kWindowedBit : 0) |
                                       (SecondInstance != 0 ? kSecondInstanceBit : 0));
    out[4] = static_cast<std::uint8_t>((GetPhysicalMemoryMB() + 1) / 64);
    out[15] = kContentAlwaysBit;
    out[26] = static_cast<std::uint8_t>(GetWindowsVersion());
}
