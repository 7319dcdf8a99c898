#pragma once

// Hands the interface manager what it needs of the client and the game (its
// window classes, logs, the service's server number) and connects the
// world's screen and status displays to the interface's flat calls.
void ConnectInterfaceHooks();
