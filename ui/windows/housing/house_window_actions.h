#pragma once

// Once a frame: the actions the house windows left in their state records
// become house commands, each carried out once.
void HandleHouseWindowActions();
