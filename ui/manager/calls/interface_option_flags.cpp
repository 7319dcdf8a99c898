#include "ui/manager/calls/interface_option_flags.h"

// provisional: the full version's option windows set these values
std::int32_t InterfaceOptionFlags[kInterfaceOptionFlags] = {};
