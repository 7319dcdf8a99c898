// Frame round trips through the client's link and the stand-in service on
// loopback: an enciphered client frame out, the service's enciphered echo
// back through the read notice, the ring and the frame codec.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/messages/connection_messages.h"
#include "client/net/frame_codec.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/service_key_setting.h"
#include "client/net/socket_record.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/state/service_replies.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "util/time/clock.h"

#include "tests/client/net/standin_process.h"

namespace {

// Times one request and its echo over a single loopback TCP link, pumped by hand from the
// benchmark's own loop. ConnectOnce brings up the service, a window and the link, in that order.
// Socket notices reach the link through the window procedure, and decoded frames reach CountReply
// through DrainTcpFrames. The sending loop learns of an echo only by a change in gReplies, so the
// message queue and the frame drain must both be served while it waits.
constexpr int kEchoRequest = 50;
constexpr int kEchoReply = 51;

// Grows for the life of the process and is not reset between runs, so a wait compares it with the
// value read just before its own send.
int gReplies = 0;

// The comparison adds 0 or 1, so a frame with another code is taken off the ring without ending a
// wait.
void CountReply(int code, std::uint8_t*, int) { gReplies += code == kEchoReply; }

LRESULT BenchWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTcpSocketMessage) {
        return OnTcpSocketEvent(static_cast<winsock::SOCKET>(wParam), lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// One connection, made on first use, serves every run of the benchmark.
bool ConnectOnce() {
    // Static, so the service outlives the call and stays up for later runs. The codes in its rule
    // must match kEchoRequest and kEchoReply, or the waits time out.
    static StandinProcess service(R"({"rules": [{"when": {"transport": "tcp", "code": 50},
        "send": [{"op": "send_tcp", "code": 51, "echo": true}]}]})", 300.0);
    // The lambda runs once and its result is kept, failure included: after a failed connection
    // later calls return false without another try.
    static const bool connected = [] {
        InitTimer();
        InitPacketCrypto();
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = BenchWndProc;
        windowClass.lpszClassName = "NetBenchMain";
        RegisterClass(windowClass);
        // The window exists before the socket is opened because the socket's notices arrive as
        // messages to BenchWndProc.
        MainWindowHandle = CreateWindowEx(0, "NetBenchMain", "bench", WS_POPUP, 0, 0, 32, 32, nullptr, nullptr);
        ConnectionMode = kConnectionOnline;
        std::snprintf(SocketConfig.address, sizeof(SocketConfig.address), "127.0.0.1");
        SocketConfig.portInUse = service.TcpPort();
        ServiceLink().serviceKey.reset(ImportConfiguredServiceKey("no-such-main.dat"));
        if (!service.Started() || OpenTcpSocket() != 0) {
            return false;
        }
        // One deadline covers both waits below, so a slow socket open leaves less time for the key
        // exchange.
        const std::uint64_t end = GetTime() + 50000;
        while (ServiceLink().tcpSocket.open == 0 && GetTime() < end) ClearMessages();
        SendConnectRequest();
        while (ServiceLink().linkState != LinkState::Cipher && GetTime() < end) ReceiveTcpPump(ServiceLink());
        // Either wait may have ended by the deadline, so the link's state decides the result, not
        // the loops having finished.
        return ServiceLink().linkState == LinkState::Cipher;
    }();
    return connected;
}

void BM_FrameRoundTrip(benchmark::State& state) {
    if (!ConnectOnce()) {
        state.SkipWithError("stand-in service not reachable");
        return;
    }
    std::uint8_t payload[32] = {};
    for (auto _ : state) {
        const int before = gReplies;
        SendTcpFrame(payload, kEchoRequest, sizeof(payload), 0);
        // 50000 clock units are the 5 s named in the error below, which makes a unit 0.1 ms.
        const std::uint64_t end = GetTime() + 50000;
        while (gReplies == before && GetTime() < end) {
            ClearMessages();
            DrainTcpFrames(ServiceLink(), &CountReply);
        }
        if (gReplies == before) {
            state.SkipWithError("no echo within 5 s");
            break;
        }
    }
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameRoundTrip)->UseRealTime()->MinTime(2.0);

}  // namespace
