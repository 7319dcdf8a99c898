#pragma once

#include <cstdint>

struct CrashRecord;
struct PlayerState;

// Client messages of the connection, log-in and character phases, the
// session and keep-alive messages, the datagram messages and the replies of
// the dispatcher. Each acts only while ConnectionMode is 2.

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

// Asks for the realm lockout (code 252).
void SendMsg252();
// Asks for the slot list of a realm (code 252); realms other than 1-3 send
// nothing.
void SendSlotRequest(int realm);
// Codes 203 and 194 with the cleaned name.
void SendNameCheck(const char* name);
void SendMsg205(const char* name);
void SendDeleteCharacter(const char* name);
// Code 255: the ten character slots of a realm (1-3; other realms send
// nothing) sent back with the caller's 32-bit value; each sent slot's status
// value becomes 1.
void SendCharacterList(int realm, std::uint32_t value);
// Cleans a typed character name: blanks and underscores dropped, lower case
// when asked; at most outSize-1 characters.
void CleanCharacterName(const char* name, bool lowerCase, char* out, int outSize);

// Datagram messages: the hello (code 20) that first points the socket at
// the current endpoint, and the ping (code 242) once confirmed.
void SendUdpHello();
void SendUdpPing();

// Replies of the dispatcher.
void RequestObjectInfo(int serverId, bool checkRecent);
void RequestSessionInfo(int sessionId);
void RequestEndpoint(int id);
void SendMsg212(const PlayerState* state);
