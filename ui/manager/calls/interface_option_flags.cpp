#include "ui/manager/calls/interface_option_flags.h"

// provisional: the full version's option windows set these values; which options they are is not
// settled yet (the options windows keep their settings in the user's settings file), so all stay 0
std::int32_t InterfaceOptionFlags[kInterfaceOptionFlags] = {};
