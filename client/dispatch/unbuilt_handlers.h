#pragma once

// The entry of the server messages whose handlers the client does not have
// yet: it notes the code and ignores the payload.
void OnUnbuiltServerMessage(int code, int length);
