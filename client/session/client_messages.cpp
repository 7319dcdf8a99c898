#include "client/session/client_messages.h"

void SendMsg16(int) {
    // provisional: the full version sends code 16 with the character name while online
}

void SendMsg172(int) {
    // provisional: the full version sends code 172 while online
}

void SendSlotRequest(int) {
    // provisional: the full version sends code 252 with the account name while online
}

void SendLeave() {
    // provisional: the full version sends code 184 with the leave value while online
}

void SendCrashRecord(const CrashRecord&) {
    // provisional: the full version sends the record as code 55 while online
}
