/*
 * Builds the messages that open, carry on and end a service session, from the first connect
 * request to the leave message. Longer payloads are laid out by offset in a MessageWriter, while
 * the short ones go through SendByteFields. Values come from shared state such as the log-in
 * fields, the player's stats, the chosen slot and the service link, so these have to be filled in
 * before the matching call. The functions with a result return 0 when offline, otherwise what
 * SendTcp returns.
 */
#include <algorithm>
#include <cctype>

#include "client/diagnostics/crash_record.h"
#include "client/net/net_link.h"
#include "client/messages/client_capabilities.h"
#include "client/messages/connection_messages.h"
#include "client/messages/message_online.h"
#include "client/messages/message_sends.h"
#include "client/net/link_settings.h"
#include "client/net/socket_record.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "client/state/client_state.h"
#include "client/state/client_version.h"
#include "client/state/service_replies.h"
#include "game/state/player/player_session.h"
#include "ui/pregame/screens/login_fields.h"

std::int32_t LeaveValue = 0;

int SendConnectRequest() {
    if (!MessagesOnline()) {
        return 0;
    }
    MessageWriter writer(5);
    writer.Bytes(1, ClientVersion().data(), static_cast<int>(ClientVersion().size()));
    return writer.SendTcp(ClientCode::Connect, 0);
}

int SendSessionKey(const std::uint8_t* key, int n) {
    if (!MessagesOnline()) {
        return 0;
    }
    // The clamp keeps the count within its one-byte field, and the same number sizes the message.
    // A null key is sent as length 0.
    const int count = key == nullptr ? 0 : std::clamp(n, 0, 255);
    MessageWriter writer(count + 6);
    writer.U8(0, 1);
    writer.Bytes(1, ClientVersion().data(), static_cast<int>(ClientVersion().size()));
    writer.U8(5, static_cast<unsigned>(count));
    writer.Bytes(6, key, count);
    return writer.SendTcp(ClientCode::Connect, 0);
}

int SendLogin() {
    if (!MessagesOnline()) {
        return 0;
    }
    const LoginFieldsRecord& fields = LoginFields();
    // The array starts zeroed and has one byte more than the loop can fill, so the copy is
    // terminated even at full length. Lowering the case in a copy leaves the log-in field as the
    // user typed it.
    char account[kAccountNameLength + 1] = {};
    for (int i = 0; i < kAccountNameLength && fields.accountName[i] != '\0'; ++i) {
        account[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(fields.accountName[i])));
    }
    MessageWriter writer(95);
    writer.Bytes(1, ClientVersion().data(), static_cast<int>(ClientVersion().size()));
    writer.Text(5, 70, fields.password);
    // The fields follow one another without gaps: version from 1, password from 5 and account from
    // 75, ending at 95.
    writer.TextFilling(75, 20, account);
    const int sent = writer.SendTcp(ClientCode::Login, 0);
    return sent;
}

void SendLeave() {
    // LeaveValue is read at the moment of sending, so a caller that wants another value must set
    // it first.
    SendByteFields(ClientCode::Leave, 1, {LeaveValue}, 0);
}

void SendMsg16(int value) {
    // The stat is stored before the online check, so it changes even when no message goes out.
    SetPlayerStat(kSessionValueStat, value);
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(92);
    writer.U16(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    writer.U8(2, static_cast<unsigned>(value));
    writer.U8(4, static_cast<unsigned>(SocketConfig.sid));
    if (Session().records.name != nullptr) {
        writer.Text(5, 24, Session().records.name->name);
    }
    writer.Text(36, 52, LoginFields().accountName);
    char address[32];
    int port = 0;
    const SocketRecord& datagramSocket = ServiceLink().udpSocket;
    // The local port of the datagram socket is reported, so that socket should be open before this
    // call; otherwise port stays 0. The address is fetched along with it but is not sent.
    if (datagramSocket.open != 0) {
        GetLocalSocketAddress(&datagramSocket, address, &port);
    }
    writer.U16Big(88, static_cast<unsigned>(port));
    ConvertClientWord0(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::EntryStep16, 0);
}

void SendMsg172(int value) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(4);
    writer.U16(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    writer.U8(3, static_cast<unsigned>(value));
    ConvertClientWord0(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::EntryStep172, 0);
}

void SendMsg43() {
    SendByteFields(ClientCode::EntryStep43, 1, {0}, 0xFFFF);
}

void SendMsg191() {
    // Sends the confirmation state as it stands now, so a confirmation that arrives later needs
    // another call.
    SendByteFields(ClientCode::EntryStep191, 1, {Replies().login.udpConfirmed}, 0xFFFF);
}

void SendMsg232() {
    SendByteFields(ClientCode::EntryStep232, 4, {}, 0xFFFF);
}

void SendMsg157() {
    // Kept for the whole run, not per connection: after a reconnect the short form is still used.
    // A call made offline returns before the flag is touched and does not use up the long form.
    static bool capabilitiesSent = false;
    if (!MessagesOnline()) {
        return;
    }
    // The short form is the slot and one more byte. The long form puts 1 in that byte and the 27
    // record bytes from offset 2.
    MessageWriter writer(capabilitiesSent ? 2 : 30);
    writer.U8(0, static_cast<unsigned>(Client().choice.lastSlot));
    if (!capabilitiesSent) {
        std::uint8_t record[kClientCapabilitiesSize] = {};
        BuildClientCapabilities(record);
        writer.U8(1, 1);
        writer.Bytes(2, record, kClientCapabilitiesSize);
    }
    // Set before the send and whatever its result, so a failed send does not bring the record back
    // on the next call.
    capabilitiesSent = true;
    writer.SendTcp(ClientCode::EntryStep157, 0);
}

void SendKeepAlive() {
    SendByteFields(ClientCode::KeepAlive, 1, {0}, 0);
}

void SendCrashRecord(const CrashRecord& record) {
    MessageWriter writer(sizeof(CrashRecord));
    // The struct is copied byte for byte, so its memory layout is the message layout; reordering
    // or resizing a field changes what is sent.
    writer.Bytes(0, &record, sizeof(CrashRecord));
    writer.SendTcp(ClientCode::CrashRecord, 0);
}
