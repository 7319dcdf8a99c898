/*
 * Brings the shared service link, the login replies, the connection mode and the message queue
 * back to a known start, so that state left by one network test cannot change the next.
 */
#include "tests/client/net/link_reset.h"

#include <initializer_list>

#include "client/main_loop/floor_links.h"
#include "client/net/frame_codec.h"
#include "client/net/key_exchange.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/service_key.h"
#include "client/net/socket_record.h"
#include "client/net/stream_cipher.h"
#include "client/state/service_replies.h"
#include "platform/window/message_queue.h"

void ResetLinkForTest() {
    ConnectClientFloors();
    // The handles are closed before Reset puts the socket records back, since the records are
    // where they are read from.
    for (const SocketRecord* record : {&ServiceLink().tcpSocket, &ServiceLink().udpSocket}) {
        if (record->handle != winsock::INVALID_SOCKET) {
            winsock::closesocket(record->handle);
        }
    }
    ServiceLink().Reset();
    CountUdpLoss(ServiceLink(), 1);
    Replies().login.loginAccepted = 0;
    Replies().login.keyExchangeReplied = 0;
    ConnectionMode = kConnectionOnline;
    ResetMessageQueue();
}
