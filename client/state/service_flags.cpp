/*
 * Defines the values through which message handlers report to the log-in sequence, all zero at the
 * start. They are plain variables without locking, so setting and polling must stay on one thread.
 */
#include "client/state/service_flags.h"

std::uint8_t ServerVersion[4] = {};
// An arrival flag keeps its value until something writes it, so a wait must clear it before
// polling to notice a new reply.
std::int32_t KeyExchangeReplied = 0;
std::int32_t KeyExchangeRefusal = 0;
std::int32_t LoginAccepted = 0;
std::int32_t LoginRefusalReason = 0;
std::int32_t SessionIdArrived = 0;
std::int32_t Code45Arrived = 0;
std::int32_t PlayerObjectArrived = 0;
std::int32_t Code33Arrived = 0;
std::int32_t Code43Arrived = 0;
std::int32_t UdpConfirmed = 0;
std::int32_t PrivilegedAccount = 0;
std::int32_t ServerNumber = 0;
std::int32_t ServerRuleSet = 0;
char LoginReplyText[128] = {};
std::int32_t ZoneChangeRegion = 0;
std::int32_t NameMutexRelease = 0;
std::int32_t NameCheck195 = 0;
std::int32_t NameCheck204 = 0;
std::int32_t RealmAssignment = 0;
std::int32_t PingRoundTrip = 0;
std::int32_t EchoSentTime = 0;
std::int32_t CreationScreenValue = 0;
