#pragma once

// Hands the housing's load, per-frame update, unload and house nodes to the
// world, and the interface's window calls to the house commands; the client
// calls it once at start-up.
void InstallHousingHooks();
