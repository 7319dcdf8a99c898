#include "client/session/world_session.h"

int RunWorldSession(PlayerState*) {
    // provisional: the full version runs the world frames until the session ends
    return 0;
}

void TearDownWorld() {
    // provisional: the full version tears down the world's scene and tables
}
