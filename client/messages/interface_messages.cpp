/*
 * Sends the interface and group finder messages over TCP. Their payloads consist of single bytes,
 * so no converter is run before the send. Most go through SendByteFields, which checks the
 * connection and writes the listed values from offset 0. The option message and the group finder
 * messages make that check themselves because they gather their bytes from interface state first.
 */
#include "client/messages/interface_messages.h"

#include "client/messages/message_online.h"
#include "client/messages/message_sends.h"
#include "client/protocol/message_writer.h"
#include "ui/manager/calls/interface_option_flags.h"
#include "ui/windows/group/looking_for_group_window.h"
#include "ui/windows/options/client_options.h"

namespace {

// Search and cancel share this body and differ in the message code alone, so a cancel carries the
// current filters too.
void SendGroupSearchMessage(ClientCode code, int kind) {
    if (!MessagesOnline()) {
        return;
    }
    std::uint8_t message[kGroupSearchMessageSize] = {};
    LookingForGroupWindow::GetClassFilter(message);
    LookingForGroupWindow::GetSearchFilter(message);
    // Both filter calls receive the whole buffer, so the kind is stored after them. Byte 0 then
    // holds the kind whatever they wrote there.
    message[0] = static_cast<std::uint8_t>(kind);
    MessageWriter writer(kGroupSearchMessageSize);
    writer.Bytes(0, message, kGroupSearchMessageSize);
    writer.SendTcp(code, 0xFFFF);
}

}  // namespace

void SendMsg220() {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(20);
    for (int i = 0; i < kInterfaceOptionFlags; ++i) {
        // The flags are inverted on the way out: a stored 0 is sent as 1, and any other value as
        // 0.
        writer.U8(i, InterfaceOptionFlags[i] == 0 ? 1u : 0u);
    }
    // The option byte directly follows the flags, at the offset equal to their count. A change of
    // kInterfaceOptionFlags therefore moves it within the fixed 20 bytes.
    writer.U8(kInterfaceOptionFlags, ClientOptions.optionByte);
    writer.SendTcp(ClientCode::InterfaceOptions, 0xFFFF);
}

void SendMsg65(int a, int b) {
    SendByteFields(ClientCode::MerchantMessage65, 2, {a, b}, 0xFFFF);
}

void SendMsg226(int a, int b, int c, int d) {
    SendByteFields(ClientCode::InterfaceMessage226, 4, {a, b, c, d}, 0xFFFF);
}

void SendMsg72(int value) {
    SendByteFields(ClientCode::InterfaceMessage72, 4, {value}, 0xFFFF);
}

void SendMsg72Kind0(int value) {
    SendByteFields(ClientCode::InterfaceMessage72, 4, {0, value}, 0xFFFF);
}

void SendMsg72Kind1(int value) {
    SendByteFields(ClientCode::InterfaceMessage72, 4, {1, value}, 0xFFFF);
}

// The value goes in byte 2 here, not byte 1 as in kinds 0 and 1, so the 0 between them must stay
// in the list.
void SendMsg72Kind2(int value) {
    SendByteFields(ClientCode::InterfaceMessage72, 4, {2, 0, value}, 0xFFFF);
}

void SendMsg102() {
    SendByteFields(ClientCode::InterfaceMessage102, 5, {}, 0xFFFF);
}

void SendMsg135() {
    SendByteFields(ClientCode::InterfaceByte135, 1, {0}, 0xFFFF);
}

void SendMsg152() {
    SendByteFields(ClientCode::InterfaceByte152, 1, {0}, 0xFFFF);
}

void SendMsg159() {
    SendByteFields(ClientCode::InterfaceByte159, 1, {0}, 0xFFFF);
}

void SendMsg202() {
    SendByteFields(ClientCode::InterfaceByte202, 1, {0}, 0xFFFF);
}

void SendMsg67() {
    SendByteFields(ClientCode::InterfaceByte67, 1, {0}, 0xFFFF);
}

void SendMsg66() {
    SendByteFields(ClientCode::InterfaceByte66, 1, {0}, 0xFFFF);
}

void SendMsg165() {
    SendByteFields(ClientCode::HandlerMessage165, 1, {0}, 0);
}

void SendGroupSearch(int kind) {
    SendGroupSearchMessage(ClientCode::GroupSearch, kind);
}

void SendGroupSearchCancel(int kind) {
    SendGroupSearchMessage(ClientCode::GroupSearchCancel, kind);
}
