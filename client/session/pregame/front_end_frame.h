#pragma once

// The body every pre-game loop runs once a frame before asking its screen:
// stores the frame time, pumps the window messages and the received frames,
// puts the cursor back while mouse capture is on. Returns the clock the 3-D
// screens take (the clock x 0.00002).
float RunPregameFrameBody();
// Refreshes the selection screen's slots from the records and statuses
// (reset: every slot is pushed again, the cache read once offline and
// written once online).
int BuildSlotSummaries(int reset);
