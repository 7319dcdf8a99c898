#pragma once

// Hands each lower floor of the client the calls it makes upward: the crash
// record sender to diagnostics, the error screen to the handlers and the
// stream-close notice to the network link. Called once at start-up (and by
// the tests that run the whole client).
void ConnectClientFloors();
