#pragma once

#include <cstdint>

// Whether name plates are made for objects that enter the view (user.dat
// [main] "createnames", 1 by default).
extern std::int32_t CreateNamePlatesOption;
