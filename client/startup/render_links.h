#pragma once

// Hands the render side what it needs of the client (main window, settings,
// adapter report, logs) before the renderer starts.
void ConnectRenderHooks();
