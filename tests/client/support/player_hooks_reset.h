#pragma once

// Gives every hook ConnectPlayerHooks sets back its unconnected default, so
// a test that connects them leaves no client function behind it.
void DisconnectPlayerHooks();
