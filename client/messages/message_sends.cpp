/*
 * Holds the two small senders the message files share. Both return while offline, fill one payload
 * and send it over TCP. The caller must choose a length that holds the fields, since neither
 * function compares the two.
 */
#include "client/messages/message_sends.h"

#include "client/messages/message_online.h"
#include "client/protocol/message_writer.h"

void SendByteFields(ClientCode code, int length, std::initializer_list<int> bytes, int parameter) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(length);
    int offset = 0;
    for (const int value : bytes) {
        writer.U8(offset++, static_cast<unsigned>(value));
    }
    writer.SendTcp(code, parameter);
}

void SendWordField(ClientCode code, int length, int offset, int value, PayloadConverter convert, int parameter) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(length);
    writer.U16(offset, static_cast<unsigned>(value));
    convert(writer.Data(), writer.Length());
    writer.SendTcp(code, parameter);
}
