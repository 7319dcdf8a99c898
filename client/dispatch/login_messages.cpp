/*
 * Applies the server messages that lead from connecting to the character list, plus some that
 * still matter in the world. Two switches route a code to its case, which in most cases checks the
 * length or runs a converter and then leaves the result in shared client state: flags, stats, the
 * endpoint table. Converters rewrite the payload in place, so they have to run before the fields
 * they swap are read; the reader is built earlier but looks at the same bytes.
 */
#include "client/dispatch/login_messages.h"

#include <algorithm>
#include <cstring>

#include "client/dispatch/dispatch_tables.h"
#include "client/dispatch/service_flags.h"
#include "client/dispatch/unbuilt_handlers.h"
#include "client/handlers/character_list.h"
#include "client/handlers/player_object.h"
#include "client/client_messages.h"
#include "client/net/key_exchange.h"
#include "client/net/net_link.h"
#include "client/protocol/payload_converters.h"
#include "client/protocol/payload_reader.h"
#include "client/session/object_lookups.h"
#include "client/session/session_table.h"
#include "client/state/client_state.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"
#include "ui/pregame/screens/creation_name_result.h"
#include "ui/windows/chat/chat_output.h"
#include "util/time/clock.h"

namespace {

// Layout of a record as StoreEndpoint reads it: a value byte, an id byte, the name from 2,
// five-digit ports at 22 and 27, and the host from 32, which leaves the host 20 bytes.
constexpr int kEndpointRecordSize = 52;
constexpr int kEndpointListRecords = 4;
constexpr int kCharacterEntriesOffset = 24;
constexpr int kNameCheckFlagOffset = 50;
constexpr int kServerChatKindOffset = 4;
constexpr int kServerChatTextOffset = 8;
// A frame holds at most 2060 bytes and its text starts at 8, so the longest text is 2052 bytes and
// its terminator still fits.
constexpr int kMaxServerChatText = 2060;

// The version follows a leading reason byte, so callers must have checked for 5 bytes. The log-in
// reply has no such byte and starts with the version.
void CopyVersion(PayloadReader& reader) {
    for (int i = 0; i < 4; ++i) {
        ServerVersion[i] = reader.U8At(1 + i);
    }
}

// Reads the reply front to back. The two texts vary in length, so nothing after them has a fixed
// offset and the order of the reads is the format.
void ApplyLoginAccepted(PayloadReader& reader) {
    for (int i = 0; i < 4; ++i) {
        ServerVersion[i] = reader.U8();
    }
    PlayerNameRecord* names = Player().name;
    char accountName[sizeof(PlayerNameRecord::accountName)];
    reader.LengthText(accountName, sizeof(accountName));
    reader.LengthText(LoginReplyText, sizeof(LoginReplyText));
    ServerNumber = reader.S8();
    ServerRuleSet = reader.S8();
    // One test after the last read covers the whole sequence. The account name waits in a local
    // buffer until then, so a short reply neither reaches the player's record nor marks the log-in
    // as accepted.
    if (reader.Overrun()) {
        LogShortPayload(42, reader.Length());
        return;
    }
    if (names != nullptr) {
        std::memcpy(names->accountName, accountName, sizeof(accountName));
    }
    LoginAccepted = 1;
    CreationScreenValue = 2;
}

// A port is text that may fill all five characters, hence the sixth byte for the terminator.
// Digits count until the first other character: "7777" and a zero byte give 7777, while text that
// does not start with a digit gives 0.
int ParsePort(PayloadReader& reader, int offset) {
    char digits[6];
    reader.TextAt(offset, 5, digits, sizeof(digits));
    int port = 0;
    for (const char* c = digits; *c >= '0' && *c <= '9'; ++c) {
        port = port * 10 + (*c - '0');
    }
    return port;
}

// A list entry with value 0 is passed over, but the current endpoint is stored whatever its value.
// The ports and the host are filled in only when SetServerEndpoint returns a positive row index.
void StoreEndpoint(PayloadReader& reader, int offset, bool current) {
    const int value = reader.U8At(offset);
    if (value == 0 && !current) {
        return;
    }
    char name[kEndpointTextSize + 1];
    reader.TextAt(offset + 2, kEndpointTextSize, name, sizeof(name));
    const int index = SetServerEndpoint(reader.U8At(offset + 1), value, name, current);
    if (index <= 0) {
        return;
    }
    ServerEndpoint& endpoint = ServerEndpointTable[index];
    endpoint.firstPort = ParsePort(reader, offset + 22);
    endpoint.secondPort = ParsePort(reader, offset + 27);
    reader.TextAt(offset + 32, kEndpointTextSize, endpoint.host, sizeof(endpoint.host));
}

void SetAllSlotValues(std::int32_t value) {
    for (SlotStatus& slot : SlotStatusTable) {
        slot.value = value;
    }
}

// The two checks may arrive in either order, and the result is reported once both are in. Each is
// stored as 1 or 2 so that 0 can mean "not arrived"; subtracting 1 turns them back into 0 or 1.
void ReportNameChecks(const std::uint8_t* payload) {
    if (NameCheck195 != 0 && NameCheck204 != 0) {
        Pregame_CreationNameResult(payload, NameCheck195 - 1, NameCheck204 - 1);
    }
}

// Values 1 to 3 stand for themselves, 0 becomes -1 and the rest becomes 10. The byte is read as
// signed, so 200 comes in as -56 and also gives 10.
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

void HandleAnyStateMessage(int code, std::uint8_t* payload, int length, PlayerState* state) {
    PayloadReader reader(payload, length);
    switch (code) {
        case 32:
            if (!ConvertServer32(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            ApplyPlayerObject(payload, length, state);
            PlayerObjectArrived = 1;
            // An ownObjectId of 0 counts as no own object, and the object table is then left
            // alone.
            if (state != nullptr && state->ownObjectId != 0) {
                GetGameObject(state->ownObjectId).serverId = static_cast<std::uint32_t>(GetPlayerStat(kOwnServerIdStat));
            }
            return;
        case 33:
            if (PayloadHolds(code, length, 1)) {
                PrivilegedAccount = reader.S8At(0);
                Code33Arrived = 1;
            }
            return;
        case 34:
            if (PayloadHolds(code, length, 5)) {
                OnKeyExchangeMessage(payload, length);
            }
            return;
        case 35:
            if (PayloadHolds(code, length, 5)) {
                CopyVersion(reader);
                KeyExchangeRefusal = reader.S8At(0);
            }
            return;
        case 36:
            if (!ConvertServerLong0(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            SetWorldVariant(payload, length);
            return;
        case 40:
            if (PayloadHolds(code, length, 2)) {
                // No converter runs for this code, so the two bytes are read as little-endian
                // here: 34 12 in hex gives 0x1234.
                SetPlayerStat(kSessionIdStat, reader.U16LittleAt(0));
                SessionIdArrived = 1;
            }
            return;
        case 41:
            if (!ConvertServer41(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            // The unsigned subtraction stays right when the clock wraps: sent at 0xFFFFFFF0 and
            // echoed at 0x10 gives 32.
            PingRoundTrip = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetTime()) - reader.U32At(0));
            EchoSentTime = 0;
            return;
        case 42: ApplyLoginAccepted(reader); return;
        case 43: Code43Arrived = 1; return;
        case 44:
            if (PayloadHolds(code, length, 5)) {
                CopyVersion(reader);
                LoginRefusalReason = reader.S8At(0);
            }
            return;
        case 45: Code45Arrived = 1; return;
        case 47:
            if (!ConvertServer47(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            // In any other link state the confirmation has no effect.
            if (NetLink.linkState == LinkState::Cipher) {
                UdpConfirmed = 1;
            }
            return;
        case 195:
            if (PayloadHolds(code, length, kNameCheckFlagOffset + 1)) {
                // The flag has opposite senses in the two messages: here zero is stored as 2,
                // while in code 204 nonzero is. Keep the two conditions different.
                NameCheck195 = reader.U8At(kNameCheckFlagOffset) == 0 ? 2 : 1;
                ReportNameChecks(payload);
            }
            return;
        case 204:
            if (PayloadHolds(code, length, kNameCheckFlagOffset + 1)) {
                NameCheck204 = reader.U8At(kNameCheckFlagOffset) != 0 ? 2 : 1;
                ReportNameChecks(payload);
            }
            return;
        case 240: SetAllSlotValues(3); return;
        case 241: SetAllSlotValues(4); return;
        case 253:
            if (PayloadHolds(code, length, kCharacterEntriesOffset)) {
                StoreCharacterList(payload + kCharacterEntriesOffset, length - kCharacterEntriesOffset);
            }
            return;
        case 254:
            if (PayloadHolds(code, length, 1)) {
                RealmAssignment = RealmOfByte(reader.S8At(0));
            }
            return;
        default: return;
    }
}

void HandleCharacterPhaseMessage(int code, std::uint8_t* payload, int length) {
    PayloadReader reader(payload, length);
    switch (code) {
        case 140:
            if (PayloadHolds(code, length, 1)) {
                RemoveServerEndpoint(reader.S8At(0));
            }
            return;
        case 158: {
            // Only whole records count, four at most: 120 bytes hold two records and the last 16
            // bytes are ignored. Under 52 bytes the loop does not run.
            const int records = std::min(kEndpointListRecords, length / kEndpointRecordSize);
            for (int i = 0; i < records; ++i) {
                StoreEndpoint(reader, i * kEndpointRecordSize, false);
            }
            return;
        }
        case 164:
            NameMutexRelease = 1;
            if (reader.U8At(0) == 1) {
                QuitRequested = 1;
            }
            return;
        case 172: {
            if (!ConvertServerWord0(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            const int session = reader.U16At(0);
            // The object goes first, while the session still has its row. Outside the world only
            // the row is removed.
            if (GameState == kStateWorld) {
                RemovePlayerObjectOfSession(session);
            }
            RemoveSessionRow(session);
            return;
        }
        case 175: {
            if (!PayloadHolds(code, length, kServerChatTextOffset) || !ConvertServer175(payload, length)) {
                return;
            }
            char text[kMaxServerChatText];
            reader.TextAt(kServerChatTextOffset, length - kServerChatTextOffset, text, sizeof(text));
            ShowServerChatMessage(reader.U8At(kServerChatKindOffset), text);
            return;
        }
        case 177:
            if (PayloadHolds(code, length, kEndpointRecordSize)) {
                StoreEndpoint(reader, 0, true);
            }
            return;
        case 178: {
            if (!ConvertServer178(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            const int id = reader.U8At(0);
            // A known id needs no answer; only an unknown one is requested from the server.
            if (FindServerEndpoint(id) == 0) {
                RequestEndpoint(id);
            }
            return;
        }
        case 77:
        case 78: {
            const PayloadConverter convert = code == 77 ? ConvertServer77 : ConvertServer78;
            // The handler only notes the code, but the converter still runs so that a short
            // payload is logged as such.
            if (!convert(payload, length)) {
                LogShortPayload(code, length);
                return;
            }
            OnUnbuiltServerMessage(code, length);
            return;
        }
        default: return;
    }
}
