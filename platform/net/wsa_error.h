#pragma once

// The Winsock error number for a host error number.
int WsaErrorFromHostError(int hostError);
