/*
 * Holds the one client state record and hands out references to it.
 */
#include "client/state/client_state.h"

namespace {

ClientState g_client;

}  // namespace

ClientState& Client() { return g_client; }

void ResetSlotStatuses() {
    for (SlotStatus& slot : g_client.choice.slots) slot.status = -1;
}
