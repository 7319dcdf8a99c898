#pragma once

struct PregameOptionsEnvironment;

// What the character selection's options window shows of the adapter, the
// display modes and the installation, as the start-up found them.
PregameOptionsEnvironment GatherOptionsEnvironment();
