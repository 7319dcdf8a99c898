#pragma once

#include <cstdint>

struct CrashRecord;

// Client messages of the connection and log-in phases and the session and
// keep-alive messages. Each acts only while ConnectionMode is 2.

// Code 244: 0 and ClientVersion.
int SendConnectRequest();
// Code 244: 1, ClientVersion, the key length (0 to 255) and the key bytes.
int SendSessionKey(const std::uint8_t* key, int n);
// Code 167: ClientVersion, the password and the lower-case account name of
// the log-in fields.
int SendLogin();
// The leave message (code 184) with the current leave value.
void SendLeave();
extern std::int32_t LeaveValue;

// Code 16 with its value (also stored as the player's stat 119).
void SendMsg16(int value);
// Code 172 with its value.
void SendMsg172(int value);
void SendMsg43();
void SendMsg191();
void SendMsg232();
// Code 157: the chosen slot, with the capability record on the first call
// of the run.
void SendMsg157();
// Code 185, sent every 5 s during the world join.
void SendKeepAlive();
// The crash record (code 55), its fields already in network order.
void SendCrashRecord(const CrashRecord& record);
