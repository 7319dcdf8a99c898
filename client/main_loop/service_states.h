#pragma once

// The disconnect state (4) and the wait state (14) of the outer loop.
void DisconnectFromService();
void WaitStateLoop();
