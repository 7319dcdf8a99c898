#pragma once

// Hands the objects, the player control and the input what they need of the
// client, the interface and the display adapter: the chat output for system
// lines, the target and attack-mode messages, the interface windows, the
// input-method context of the main window, the adapter traits that choose
// the graphics-card profile and the test of the fly toggle. Runs once the
// renderer has reported the adapter.
void ConnectPlayerHooks();
