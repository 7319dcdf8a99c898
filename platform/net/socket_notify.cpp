/*
 * Turns socket state into window messages in the manner of WSAAsyncSelect. Registering a socket
 * stores a watch and hooks a poller into the message pump; each poll asks the host for the
 * socket's state without waiting and posts the notices that are due. A read or write notice is
 * posted once and then held back until the program receives, or a send blocks, which the Note
 * functions report. Streams also pass through the connecting and connected lists, which decide
 * whether they are polled. The lists are plain globals without a lock, so calls must not overlap
 * between threads.
 */
#include "platform/net/socket_notify.h"

#include <algorithm>
#include <vector>

#include "platform/net/host_socket.h"
#include "platform/net/wsa_error.h"
#include "platform/window/message_queue.h"

namespace winsock {

namespace {

// One socket's registration and which of its notices may be posted next.
struct Watch {
    SOCKET socket = INVALID_SOCKET;
    HWND hwnd = nullptr;
    UINT message = 0;
    long events = 0;
    bool stream = true;
    // Cleared when FD_READ is posted and set again by NoteReceiveCalled, so unread data does not
    // flood the queue with one message per poll.
    bool readEnabled = true;
    bool writeEnabled = true;
    // Set once the stream has ended or failed, even if FD_CLOSE was not asked for; registering
    // again clears it.
    bool closePosted = false;
};

std::vector<Watch> gWatches;
// Stream sockets whose connect has started and not yet finished, and those
// whose connect succeeded.
std::vector<SOCKET> gConnecting;
std::vector<SOCKET> gConnected;

// The pointer goes stale as soon as a watch is added or removed.
Watch* FindWatch(SOCKET s) {
    const auto it = std::find_if(gWatches.begin(), gWatches.end(), [s](const Watch& w) { return w.socket == s; });
    return it == gWatches.end() ? nullptr : &*it;
}

bool Contains(const std::vector<SOCKET>& list, SOCKET s) { return std::find(list.begin(), list.end(), s) != list.end(); }

void Remove(std::vector<SOCKET>& list, SOCKET s) { list.erase(std::remove(list.begin(), list.end(), s), list.end()); }

// The message carries the socket in wParam, and in lParam the event in the low word and the error
// in the high word.
void Post(const Watch& w, long event, int error) {
    PostMessage(w.hwnd, w.message, static_cast<WPARAM>(w.socket),
                WSAMAKESELECTREPLY(static_cast<unsigned>(event), static_cast<unsigned>(error)));
}

// Reading the pending error clears it, so call this once per failure and keep the result. If the
// query itself fails, that failure is reported instead.
int PendingError(int fd) {
    int hostError = 0;
    if (host_socket::GetOption(fd, host_socket::Option::Error, &hostError) != 0) {
        hostError = host_socket::LastHostError();
    }
    return WsaErrorFromHostError(hostError);
}

// A started connect has finished when the socket turns writable or fails.
void PollConnect(Watch& w, int fd, int ready) {
    if ((ready & (host_socket::kPollWritable | host_socket::kPollError | host_socket::kPollHangUp)) == 0) {
        return;
    }
    // A failed connect ends up in neither list, so later polls skip the socket until another
    // connect starts.
    Remove(gConnecting, w.socket);
    const int error = PendingError(fd);
    if (error == 0) {
        gConnected.push_back(w.socket);
    }
    if ((w.events & FD_CONNECT) != 0) {
        Post(w, FD_CONNECT, error);
    }
    // A fresh connection can be written to at once, so the first FD_WRITE follows FD_CONNECT in
    // the same poll; the next waits for a blocked send.
    if (error == 0 && (w.events & FD_WRITE) != 0 && w.writeEnabled) {
        w.writeEnabled = false;
        Post(w, FD_WRITE, 0);
    }
}

// Stream data, or the end of the stream once every byte has been read.
void PollStream(Watch& w, int fd, int ready) {
    if (w.closePosted) {
        return;
    }
    if ((ready & host_socket::kPollReadable) != 0) {
        char probe = 0;
        // Readable can mean data, end of stream or an error. Peeking at one byte tells them apart
        // without taking it from the program: 1 is data, 0 is the end, negative is an error.
        const long n = host_socket::Receive(fd, &probe, 1, true);
        if (n > 0) {
            if ((w.events & FD_READ) != 0 && w.readEnabled) {
                w.readEnabled = false;
                Post(w, FD_READ, 0);
            }
            // Returning while data remains, even with no notice posted, holds FD_CLOSE back until
            // the program has read everything.
            return;
        }
        if (n < 0 && host_socket::IsWouldBlock(host_socket::LastHostError())) {
            return;
        }
        const int error = n == 0 ? 0 : WsaErrorFromHostError(host_socket::LastHostError());
        w.closePosted = true;
        if ((w.events & FD_CLOSE) != 0) {
            Post(w, FD_CLOSE, error);
        }
        return;
    }
    // Reached only when nothing is readable, so a hang-up cannot overtake data still waiting.
    if ((ready & (host_socket::kPollError | host_socket::kPollHangUp)) != 0) {
        w.closePosted = true;
        if ((w.events & FD_CLOSE) != 0) {
            Post(w, FD_CLOSE, PendingError(fd));
        }
    }
}

void PollDatagram(Watch& w, int ready) {
    if ((ready & host_socket::kPollReadable) != 0 && (w.events & FD_READ) != 0 && w.readEnabled) {
        w.readEnabled = false;
        Post(w, FD_READ, 0);
    }
}

void PollWritable(Watch& w, int ready) {
    if ((ready & host_socket::kPollWritable) != 0 && (w.events & FD_WRITE) != 0 && w.writeEnabled) {
        w.writeEnabled = false;
        Post(w, FD_WRITE, 0);
    }
}

}  // namespace

int WSAAsyncSelect(SOCKET s, HWND hwnd, UINT msg, long events) {
    if (s == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return SOCKET_ERROR;
    }
    // The socket becomes non-blocking even when events is 0 and the call only cancels the
    // registration.
    std::uint32_t nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        return SOCKET_ERROR;
    }
    int type = 0;
    int typeLength = sizeof(type);
    if (getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &typeLength) != 0) {
        return SOCKET_ERROR;
    }
    if (events == 0) {
        ForgetSocket(s);
        return 0;
    }
    AddPumpPoller(&PollSocketNotifications);
    // A socket has at most one watch. Registering again replaces its window, message and events
    // and arms every notice afresh.
    Watch* w = FindWatch(s);
    if (w == nullptr) {
        gWatches.push_back(Watch{});
        w = &gWatches.back();
    }
    *w = Watch{};
    w->socket = s;
    w->hwnd = hwnd;
    w->message = msg;
    w->events = events;
    w->stream = type == SOCK_STREAM;
    return 0;
}

void NoteConnectStarted(SOCKET s) {
    // A new attempt drops the earlier success, so the socket counts as connecting until
    // PollConnect settles it.
    Remove(gConnected, s);
    if (!Contains(gConnecting, s)) {
        gConnecting.push_back(s);
    }
}

void NoteReceiveCalled(SOCKET s) {
    if (Watch* w = FindWatch(s)) {
        w->readEnabled = true;
    }
}

void NoteSendBlocked(SOCKET s) {
    if (Watch* w = FindWatch(s)) {
        w->writeEnabled = true;
    }
}

void ForgetSocket(SOCKET s) {
    gWatches.erase(std::remove_if(gWatches.begin(), gWatches.end(), [s](const Watch& w) { return w.socket == s; }),
                   gWatches.end());
    Remove(gConnecting, s);
    Remove(gConnected, s);
}

bool HasAsyncSelect(SOCKET s) { return FindWatch(s) != nullptr; }

void PollSocketNotifications() {
    for (Watch& w : gWatches) {
        const int fd = static_cast<int>(w.socket);
        const bool connecting = Contains(gConnecting, w.socket);
        // A stream that is neither connecting nor connected is skipped, since the host may report
        // it as hung up and that would be posted as FD_CLOSE.
        if (w.stream && !connecting && !Contains(gConnected, w.socket)) {
            continue;
        }
        // During a connect only writability, an error or a hang-up matters, so reading is not
        // asked for.
        const int ready = host_socket::PollNow(fd, !connecting, true);
        if (ready <= 0) {
            continue;
        }
        if (connecting) {
            PollConnect(w, fd, ready);
            continue;
        }
        if (w.stream) {
            PollStream(w, fd, ready);
        } else {
            PollDatagram(w, ready);
        }
        // Runs last, so a read or close notice from this pass is posted ahead of FD_WRITE.
        PollWritable(w, ready);
    }
}

}  // namespace winsock
