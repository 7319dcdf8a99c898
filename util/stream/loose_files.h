#pragma once

// Process-wide: when set, tables named for an archive are read as loose files
// of the same name instead. The game-data loaders set it from a game option
// before they read their tables; it is off by default.
extern bool gUseLooseFiles;
