/*
 * Defines the switch for making name plates, which starts switched on.
 */
#include "game/figures/plates/name_plate_option.h"

std::int32_t CreateNamePlatesOption = 1;
