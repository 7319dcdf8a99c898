/*
 * Joins the two drain functions of the link to the server dispatcher through one shared callback.
 */
#include "client/main_loop/receive_pumps.h"

#include "client/dispatch/server_dispatcher.h"
#include "client/main_loop/main_window.h"
#include "client/net/frame_codec.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "game/state/player/player_session.h"
#include "util/time/trace_marks.h"

namespace {

// The state pointer is read from the session again for each frame, so a change made while handling
// one frame is seen by the next.
void Dispatch(int code, std::uint8_t* payload, int length) {
    DispatchServerMessage(code, payload, length, Session().records.state);
}

}  // namespace

std::uint64_t ReceiveTcpPump(NetLinkBlock& link) {
    const std::uint64_t time = ClearMessages();
    if (ConnectionMode == kConnectionOnline) {
        PushTraceMark(99);
        DrainTcpFrames(link, &Dispatch);
        PushTraceMark(98);
    }
    return time;
}

std::uint64_t ReceiveUdpPump(NetLinkBlock& link) {
    const std::uint64_t time = ClearMessages();
    // Tested after ClearMessages, because a window message handled there may have changed the
    // mode.
    if (ConnectionMode != kConnectionOnline) {
        return 0;
    }
    PushTraceMark(97);
    DrainUdpDatagrams(link, &Dispatch);
    PushTraceMark(96);
    return time;
}
