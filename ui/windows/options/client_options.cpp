#include "ui/windows/options/client_options.h"

// provisional: the full version's option menus and merchant window keep these values
ClientOptionsRecord ClientOptions;
