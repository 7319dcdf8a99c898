#pragma once

// Hands the selection actions and the quick-bar keys the player's spell,
// style and ability tables, the use requests for them, the inventory's free
// places and the interface's quick bars. Called once at start-up.
void ConnectSelectionLinks();
