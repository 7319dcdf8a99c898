/*
 * Turns the replies of the connect, log-in and character phases into stored client state. Handlers
 * copy payload fields into shared reply records, tables and stats, for other code to act on. The
 * two name checks work as a pair: each handler stores its own answer, and the creation screen
 * hears only when both are in. Endpoint records share one layout and feed one endpoint table.
 */
#include "client/handlers/login_messages.h"

#include <algorithm>
#include <cstring>

#include "client/handlers/character_list.h"
#include "client/handlers/player_object.h"
#include "client/messages/reply_messages.h"
#include "client/net/net_link.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "ui/pregame/screens/creation_screen.h"
#include "ui/windows/chat/chat_output.h"
#include "util/time/clock.h"

namespace {

constexpr int kEndpointRecordSize = 52;
constexpr int kEndpointListRecords = 4;
constexpr int kCharacterEntriesOffset = 24;
constexpr int kNameCheckFlagOffset = 50;
constexpr int kServerChatKindOffset = 4;
constexpr int kServerChatTextOffset = 8;
constexpr int kMaxServerChatText = 2060;

// Reads bytes 1 to 4, because byte 0 carries the refusal code that both callers read for
// themselves.
void CopyVersion(PayloadReader& reader) {
    for (int i = 0; i < 4; ++i) {
        Replies().login.serverVersion[i] = reader.U8At(1 + i);
    }
}

void ApplyLoginAccepted(PayloadReader& reader) {
    ServiceAccount& account = Replies().account;
    LoginExchange& exchange = Replies().login;
    for (int i = 0; i < 4; ++i) {
        exchange.serverVersion[i] = reader.U8();
    }
    PlayerNameRecord* names = Session().records.name;
    // Held locally until the overrun check has passed, so a short payload leaves the stored
    // account name as it was.
    char accountName[sizeof(PlayerNameRecord::accountName)];
    reader.LengthText(accountName, sizeof(accountName));
    reader.LengthText(account.loginReplyText, sizeof(account.loginReplyText));
    account.serverNumber = reader.S8();
    account.serverRuleSet = reader.S8();
    // One check after the last read covers the whole run of sequential reads above.
    if (reader.Overrun()) {
        LogShortPayload(42, reader.Length());
        return;
    }
    if (names != nullptr) {
        std::memcpy(names->accountName, accountName, sizeof(accountName));
    }
    exchange.loginAccepted = 1;
    account.creationScreenValue = 2;
}

// Ports arrive as up to five decimal digits. The loop stops at the first other character, the
// terminator included, so "8080" grows as 8, 80, 808, 8080 and an empty field gives 0.
int ParsePort(PayloadReader& reader, int offset) {
    char digits[6];
    reader.TextAt(offset, 5, digits, sizeof(digits));
    int port = 0;
    for (const char* c = digits; *c >= '0' && *c <= '9'; ++c) {
        port = port * 10 + (*c - '0');
    }
    return port;
}

// Within a record the value is at 0, the number handed first to SetServerEndpoint at 1, a name
// from 2, the two ports at 22 and 27 and the host from 32.
void StoreEndpoint(PayloadReader& reader, int offset, bool current) {
    const int value = reader.U8At(offset);
    // A list record with a zero value is skipped, while the current endpoint is stored even then.
    if (value == 0 && !current) {
        return;
    }
    char name[kEndpointTextSize + 1];
    reader.TextAt(offset + 2, kEndpointTextSize, name, sizeof(name));
    const int index = SetServerEndpoint(reader.U8At(offset + 1), value, name, current);
    // Ports and host are written straight into the table row, so a row above 0 is needed first.
    if (index <= 0) {
        return;
    }
    ServerEndpoint& endpoint = ServerEndpointTable()[index];
    endpoint.firstPort = ParsePort(reader, offset + 22);
    endpoint.secondPort = ParsePort(reader, offset + 27);
    reader.TextAt(offset + 32, kEndpointTextSize, endpoint.host, sizeof(endpoint.host));
}

void SetAllSlotValues(std::int32_t value) {
    for (SlotStatus& slot : Client().choice.slots) {
        slot.value = value;
    }
}

// Zero means that a reply has not arrived yet, so the answers are stored as 1 or 2 and passed on
// as 0 or 1. Either reply may come first; the report goes out with the payload of the later one.
void ReportNameChecks(const std::uint8_t* payload) {
    const NameCheckReplies& checks = Replies().nameChecks;
    if (checks.check195 != 0 && checks.check204 != 0) {
        Pregame_CreationNameResult(payload, checks.check195 - 1, checks.check204 - 1);
    }
}

// The caller reads the byte as signed, so 0xFF comes in as -1 and falls to the default, 10. Only a
// zero byte gives -1.
int RealmOfByte(int value) {
    switch (value) {
        case 0: return -1;
        case 1:
        case 2:
        case 3: return value;
        default: return 10;
    }
}

}  // namespace

void HandlePlayerObject(const ServerMessage& message) {
    ApplyPlayerObject(message.payload, message.length, message.state);
    Replies().login.playerObjectArrived = 1;
    if (message.state != nullptr && message.state->ownObjectId != 0) {
        GetGameObject(message.state->ownObjectId).serverId = static_cast<std::uint32_t>(GetPlayerStat(kOwnServerIdStat));
    }
}

void HandleAccountPrivilege(const ServerMessage& message) {
    Replies().account.privilegedAccount = PayloadReader(message.payload, message.length).S8At(0);
    Replies().login.code33Arrived = 1;
}

void HandleKeyExchangeRefused(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    CopyVersion(reader);
    Replies().login.keyExchangeRefusal = reader.S8At(0);
}

void HandleWorldVariant(const ServerMessage& message) { SetWorldVariant(message.payload, message.length); }

void HandleSessionId(const ServerMessage& message) {
    // ApplyPlayerCreate compares session ids with this stat to skip the player's own creation
    // message.
    SetPlayerStat(kSessionIdStat, PayloadReader(message.payload, message.length).U16LittleAt(0));
    Replies().login.sessionIdArrived = 1;
}

void HandlePingEcho(const ServerMessage& message) {
    WorldLinkSignals& signals = Replies().world;
    const std::uint32_t sent = PayloadReader(message.payload, message.length).U32At(0);
    // Unsigned subtraction keeps the difference right when the 32-bit clock wraps: sent 0xFFFFFFF0
    // and now 0x10 give 32.
    signals.pingRoundTrip = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetTime()) - sent);
    signals.echoSentTime = 0;
}

void HandleLoginAccepted(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    ApplyLoginAccepted(reader);
}

void HandleWorldEntryStart(const ServerMessage&) { Replies().login.code43Arrived = 1; }

void HandleLoginRefused(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    CopyVersion(reader);
    Replies().login.loginRefusalReason = reader.S8At(0);
}

void HandleWorldEntryReady(const ServerMessage&) { Replies().login.code45Arrived = 1; }

void HandleDatagramConfirmed(const ServerMessage&) {
    // A confirmation outside the Cipher link state is dropped and leaves udpConfirmed as it is.
    if (ServiceLink().linkState == LinkState::Cipher) {
        Replies().login.udpConfirmed = 1;
    }
}

void HandleNameCheck195(const ServerMessage& message) {
    // The flag byte counts the opposite way to check 204: zero here stores 2, which the report
    // passes on as 1.
    Replies().nameChecks.check195 = message.payload[kNameCheckFlagOffset] == 0 ? 2 : 1;
    ReportNameChecks(message.payload);
}

void HandleNameCheck204(const ServerMessage& message) {
    Replies().nameChecks.check204 = message.payload[kNameCheckFlagOffset] != 0 ? 2 : 1;
    ReportNameChecks(message.payload);
}

void HandleSlotValues240(const ServerMessage&) { SetAllSlotValues(3); }
void HandleSlotValues241(const ServerMessage&) { SetAllSlotValues(4); }

void HandleCharacterList(const ServerMessage& message) {
    StoreCharacterList(message.payload + kCharacterEntriesOffset, message.length - kCharacterEntriesOffset);
}

void HandleRealmAssignment(const ServerMessage& message) {
    Replies().login.realmAssignment = RealmOfByte(PayloadReader(message.payload, message.length).S8At(0));
}

void IgnoreServerMessage(const ServerMessage&) {}

void HandleEndpointRemove(const ServerMessage& message) {
    RemoveServerEndpoint(PayloadReader(message.payload, message.length).S8At(0));
}

void HandleEndpointList(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    // Whole records only, four at most: 120 bytes give 120 / 52 = 2, and the last 16 bytes are
    // left unread.
    const int records = std::min(kEndpointListRecords, message.length / kEndpointRecordSize);
    for (int i = 0; i < records; ++i) {
        StoreEndpoint(reader, i * kEndpointRecordSize, false);
    }
}

void HandleNameMutexRelease(const ServerMessage& message) {
    // Set whatever the first byte says; only a 1 also asks the client to quit.
    Replies().world.nameMutexRelease = 1;
    if (PayloadReader(message.payload, message.length).U8At(0) == 1) {
        Client().run.quitRequested = 1;
    }
}

void HandleSessionRemove(const ServerMessage& message) {
    const int session = PayloadReader(message.payload, message.length).U16At(0);
    // The object goes first, while the session's row is still in place. Outside the world state
    // only the row is removed.
    if (Client().run.gameState == kStateWorld) {
        RemovePlayerObjectOfSession(session);
    }
    RemoveSessionRow(session);
}

void HandleServerChat(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    char text[kMaxServerChatText];
    // The text runs to the end of the payload, and the buffer size caps how much is kept.
    reader.TextAt(kServerChatTextOffset, message.length - kServerChatTextOffset, text, sizeof(text));
    ShowServerChatMessage(reader.U8At(kServerChatKindOffset), text);
}

void HandleCurrentEndpoint(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    StoreEndpoint(reader, 0, true);
}

void HandleEndpointQuery(const ServerMessage& message) {
    const int id = message.payload[0];
    // Zero means the table has no such endpoint, and only then is it requested.
    if (FindServerEndpoint(id) == 0) {
        RequestEndpoint(id);
    }
}
