#include "ui/windows/options/client_options.h"

// provisional: the full version's merchant window keeps the merchant context byte; what it holds is
// not settled yet, so it stays 0
ClientOptionsRecord ClientOptions;

void KeepEffectsOptionByte(int effects) { ClientOptions.optionByte = static_cast<std::uint8_t>(effects & 0xFF); }
