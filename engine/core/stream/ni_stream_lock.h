#pragma once

#include <mutex>

// The engine-wide recursive lock taken while a NIF stream clears its top
// objects, cleans up its object table or changes its texture palette.
std::recursive_mutex& NiStreamLock();
