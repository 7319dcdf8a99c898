#pragma once

// Sets the player control's motion rates and fills SocketConfig: main.dat
// [socket] "address" (default "0.0.0.0"), "stream_port" (default 1234) and
// "sid" (default 0); the command line's values when it gave any; a sid of 0
// empties the address and the configured port.
void ReadSocketConfig();
