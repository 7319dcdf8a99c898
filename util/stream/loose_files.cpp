/*
 * Gives the process-wide flag its single storage and starting value.
 */
#include "util/stream/loose_files.h"

bool gUseLooseFiles = false;
