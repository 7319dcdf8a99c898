#include "client/session/login_sequence.h"

int ConnectToService(PlayerState*, int) {
    // provisional: the full version connects, exchanges keys and logs in
    return 0;
}

int JoinWorld(PlayerState*) {
    // provisional: the full version joins the world with the chosen slot
    return 0;
}

bool WaitForSessionId() {
    // provisional: the full version pumps until the session id arrives
    return false;
}

void ShowErrorScreen(int) {
    // provisional: the full version shows the error screen of the reason
}
