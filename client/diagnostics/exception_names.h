#pragma once

#include <cstdint>

// The text of an exception code ("an Access Violation", ...); "Unknown
// exception type" for codes outside the table.
const char* GetExceptionName(std::uint32_t code);
