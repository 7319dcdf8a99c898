#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/game_interface.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/trade/trade_links.h"

// The game's own interface with the trade links a test hands over; both are
// dropped after each test, so no link outlives the test that set it.
class TradeInterfaceTest : public ::testing::Test {
protected:
    void StartInterface(const TradeLinks& kLinks)
    {
        manager = MakeGameInterface();
        SetTradeLinks(kLinks);
    }
    void TearDown() override
    {
        SetTradeLinks(TradeLinks{});
        manager.reset();
    }
    // The interface's window at an index as its class, or null.
    template <class Window>
    Window* WindowAt(int iIndex) const
    {
        return dynamic_cast<Window*>(manager->GetWindowByIndex(iIndex));
    }

    std::unique_ptr<InterfaceManager> manager;
};
