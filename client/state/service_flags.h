#pragma once

#include <cstdint>

// Values that the connect, log-in and session messages set and the waits of
// the log-in sequence poll. Main thread only.

extern std::uint8_t ServerVersion[4];
extern std::int32_t KeyExchangeReplied;
extern std::int32_t KeyExchangeRefusal;
extern std::int32_t LoginAccepted;
extern std::int32_t LoginRefusalReason;
extern std::int32_t SessionIdArrived;
extern std::int32_t Code45Arrived;
extern std::int32_t PlayerObjectArrived;
extern std::int32_t Code33Arrived;
extern std::int32_t Code43Arrived;
extern std::int32_t UdpConfirmed;
extern std::int32_t PrivilegedAccount;
extern std::int32_t ServerNumber;
extern std::int32_t ServerRuleSet;
extern char LoginReplyText[128];
extern std::int32_t ZoneChangeRegion;
extern std::int32_t NameMutexRelease;
extern std::int32_t NameCheck195;
extern std::int32_t NameCheck204;
extern std::int32_t RealmAssignment;
extern std::int32_t PingRoundTrip;
extern std::int32_t EchoSentTime;
// The value handed to the character-creation screen when it is created.
extern std::int32_t CreationScreenValue;

