#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/state/player/player_records.h"
#include "platform/window/window_types.h"
#include "ui/pregame/screens/pregame_screens.h"

class StandinProcess;

// The main window procedure of a session test: socket events go to their
// handlers, window timers to the session's timer handler.
LRESULT SessionWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A client that talks to the stand-in service: the player's records, an
// empty object table, session and endpoint tables, the main window (of the
// window class the test names), the owner of the pre-game screens and the
// login screen with the account "Alice".
class SessionTest : public ::testing::Test {
protected:
    explicit SessionTest(const char* windowClass) : windowClass_(windowClass) {}

    void SetUp() override;
    void TearDown() override;

    // Logs in to the service and takes the world endpoint (record 1) on the
    // service's datagram port, ready for a world session in region 1.
    void ConnectForTheWorld(const StandinProcess& service);

    PregameScreens screens_;
    PlayerState state_;
    PlayerNameRecord names_;
    std::int32_t stats_[kPlayerStatCount] = {};

private:
    const char* windowClass_;
};
