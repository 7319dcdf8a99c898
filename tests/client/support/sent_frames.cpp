/*
 * Reads what the client queued for the server directly from the link's send ring. TakeSentFrames
 * empties the ring and cuts its bytes into frames, SentHex does this around a single sender, and
 * ResetProtocolForTest gives a test an empty ring and cleared reply flags to begin with.
 */
#include "tests/client/support/sent_frames.h"

#include "client/handlers/stealth_state.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/state/player/player_session.h"
#include "tests/support/fresh_player_session.h"

std::string SentHex(int code, void (*send)()) {
    static const char kDigits[] = "0123456789abcdef";
    // Throws away frames queued earlier, so the count below covers just what send queues.
    TakeSentFrames();
    send();
    const std::vector<SentFrame> frames = TakeSentFrames();
    std::string text;
    if (frames.size() != 1 || frames[0].code != code) return text;
    for (std::uint8_t b : frames[0].payload) text += {kDigits[b >> 4], kDigits[b & 15]};
    return text;
}

std::vector<SentFrame> TakeSentFrames() {
    std::vector<std::uint8_t> bytes;
    // Equal positions mean an empty ring. The index wraps from kRingSize - 1 to 0, so a frame
    // lying across the end is joined up again.
    for (int at = ServiceLink().sendRead; at != ServiceLink().sendWrite; at = (at + 1) % kRingSize) {
        bytes.push_back(ServiceLink().sendRing[at]);
    }
    ServiceLink().sendRead = ServiceLink().sendWrite;
    std::vector<SentFrame> frames;
    std::size_t at = 0;
    // A frame takes 12 bytes besides its payload, 10 before it and 2 after. The length in the
    // first two bytes counts the payload alone: with a length of 4 the payload is bytes 10 to 13
    // and the next frame begins at 16.
    while (at + 12 <= bytes.size()) {
        const std::size_t length = static_cast<std::size_t>(bytes[at] << 8 | bytes[at + 1]);
        // An incomplete frame at the end is dropped for good, since the ring has already been
        // emptied.
        if (at + 12 + length > bytes.size()) {
            break;
        }
        SentFrame frame;
        frame.parameter = bytes[at + 6] << 8 | bytes[at + 7];
        frame.code = bytes[at + 9];
        frame.payload.assign(bytes.begin() + static_cast<long>(at + 10), bytes.begin() + static_cast<long>(at + 10 + length));
        frames.push_back(frame);
        at += 12 + length;
    }
    return frames;
}

void ResetProtocolForTest() {
    ServiceLink().sendRead = 0;
    ServiceLink().sendWrite = 0;
    ServiceLink().linkState = LinkState::Plain;
    ConnectionMode = kConnectionOnline;
    ServiceLink().connectionLost = 0;
    Client().run.gameState = kStateWorld;
    for (std::int32_t* flag :
         {&Replies().login.keyExchangeRefusal, &Replies().login.loginAccepted, &Replies().login.loginRefusalReason,
          &Replies().login.sessionIdArrived, &Replies().login.code45Arrived, &Replies().login.playerObjectArrived,
          &Replies().login.code33Arrived, &Replies().login.code43Arrived, &Replies().login.udpConfirmed,
          &Replies().login.realmAssignment, &Replies().world.zoneChangeRegion, &Replies().world.nameMutexRelease,
          &Client().run.quitRequested}) {
        *flag = 0;
    }
    ClearSessionTable();
    ClearServerEndpoints();
    ClearObjectRequests();
    SetPlayerStat(kSessionIdStat, 0);
    FreshPlayerSession();
    StealthFlag = 0;
}
