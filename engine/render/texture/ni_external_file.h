#pragma once

#include "engine/core/stream/ni_path_resolver.h"

// Writes the first of the resolver's candidates for a file named in a NIF
// file that exists; false when none does.
bool NiFindExternalFile(NiPathResolver& kResolver, const char* pcName, char (&acFound)[NiPathResolver::kMaxPath]);
