#pragma once

#include <cstdint>

struct CrashRecord;

// Client messages of the connection phase, and those that start-up, the
// outer loop and the crash path send.

// Code 244: 0 and ClientVersion.
int SendConnectRequest();
// Code 244: 1, ClientVersion, the key length (0 to 255) and the key bytes.
int SendSessionKey(const std::uint8_t* key, int n);

// Code 16 with its parameter word.
void SendMsg16(int parameter);
// Code 172 with its parameter word.
void SendMsg172(int parameter);
// Asks for the slot list of a realm (code 252).
void SendSlotRequest(int realm);
// The leave message (code 184) with the current leave value.
void SendLeave();
// The crash record (code 55).
void SendCrashRecord(const CrashRecord& record);
