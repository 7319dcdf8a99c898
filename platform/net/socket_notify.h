#pragma once

#include "platform/net/winsock.h"

// What the socket calls tell the notification layer, so that each event is
// posted exactly when Winsock would post it: a read notice again only after a
// receive, a write notice again only after a send that would block, the
// connect and the close notices once.

namespace winsock {

void NoteConnectStarted(SOCKET s);
void NoteReceiveCalled(SOCKET s);
void NoteSendBlocked(SOCKET s);
void ForgetSocket(SOCKET s);
bool HasAsyncSelect(SOCKET s);

// Looks at every registered socket without waiting and posts the events that
// are due. The message pump runs it.
void PollSocketNotifications();

}  // namespace winsock
