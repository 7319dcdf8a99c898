#pragma once

#include <cstdint>

// What the service's replies leave for the client's sequences to read: the
// handlers of the connect, log-in and session messages set it, the log-in
// sequence, its waits and the world frames read it. Main thread only.

// The log-in exchange: the server's version and the arrival flags that the
// waits of the log-in sequence clear and then poll.
struct LoginExchange {
    std::uint8_t serverVersion[4] = {};
    std::int32_t keyExchangeReplied = 0;
    std::int32_t keyExchangeRefusal = 0;
    std::int32_t loginAccepted = 0;
    std::int32_t loginRefusalReason = 0;
    std::int32_t sessionIdArrived = 0;
    std::int32_t code45Arrived = 0;
    std::int32_t playerObjectArrived = 0;
    std::int32_t code33Arrived = 0;
    std::int32_t code43Arrived = 0;
    std::int32_t udpConfirmed = 0;
    std::int32_t realmAssignment = 0;
};

// What the service tells of the account and the server it runs.
struct ServiceAccount {
    std::int32_t privilegedAccount = 0;
    std::int32_t serverNumber = 0;
    std::int32_t serverRuleSet = 0;
    char loginReplyText[128] = {};
    // The value handed to the character-creation screen when it is created.
    std::int32_t creationScreenValue = 0;
};

// The service's requests and measures that the world frames read.
struct WorldLinkSignals {
    std::int32_t zoneChangeRegion = 0;
    std::int32_t nameMutexRelease = 0;
    std::int32_t pingRoundTrip = 0;
    std::int32_t echoSentTime = 0;
};

// The answers to the two name checks of a new character: 0 none yet,
// otherwise 1 or 2.
struct NameCheckReplies {
    std::int32_t check195 = 0;
    std::int32_t check204 = 0;
};

struct ServiceReplies {
    LoginExchange login;
    ServiceAccount account;
    WorldLinkSignals world;
    NameCheckReplies nameChecks;
};

// The service's replies of the run.
ServiceReplies& Replies();
