/*
 * Moves received server frames to the message dispatcher. Each pump runs ClearMessages first and
 * reads ConnectionMode only afterwards, so a mode change made while messages are handled already
 * counts. The drain functions then pull frames until none is left and pass each to a sink, which
 * for the pumps is Dispatch.
 */
#include "client/net/receive_pumps.h"

#include "client/main_init.h"
#include "client/main_window.h"
#include "client/net/frame_codec.h"
#include "client/net/udp_socket.h"
#include "client/dispatch/server_dispatcher.h"
#include "game/objects/player/player_records.h"
#include "util/time/trace_marks.h"

namespace {

void Dispatch(int code, std::uint8_t* payload, int length) {
    DispatchServerMessage(code, payload, length, Player().state);
}

}  // namespace

int DrainTcpFrames(ServerFrameSink sink) {
    // One buffer serves all frames, so a payload is good only until the sink returns.
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    int frames = 0;
    while (NextTcpFrame(payload, &code, &length) != 0) {
        sink(code, payload, length);
        ++frames;
    }
    return frames;
}

int DrainUdpDatagrams(ServerFrameSink sink) {
    std::uint8_t datagram[kDatagramBufferSize];
    std::uint8_t payload[kFrameBufferSize];
    int frames = 0;
    for (int size = ReadUdpDatagram(datagram, kDatagramBufferSize); size > 0;
         size = ReadUdpDatagram(datagram, kDatagramBufferSize)) {
        int code = 0;
        int length = 0;
        for (int offset = 0; offset < size;) {
            offset = ParseUdpFrames(datagram, offset, size, payload, &code, &length);
            // The offset after a parsed frame cannot be 0, so 0 marks the point where parsing
            // stops; the rest of this datagram is dropped and the next one is read.
            if (offset == 0) {
                break;
            }
            sink(code, payload, length);
            ++frames;
        }
    }
    return frames;
}

std::uint64_t ReceiveTcpPump() {
    const std::uint64_t time = ClearMessages();
    if (ConnectionMode == kConnectionOnline) {
        PushTraceMark(99);
        DrainTcpFrames(&Dispatch);
        PushTraceMark(98);
    }
    return time;
}

std::uint64_t ReceiveUdpPump() {
    const std::uint64_t time = ClearMessages();
    if (ConnectionMode != kConnectionOnline) {
        return 0;
    }
    PushTraceMark(97);
    DrainUdpDatagrams(&Dispatch);
    PushTraceMark(96);
    return time;
}
