#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/manager/support/manager_fixture.h"

// The demo's pre-game set (templates, fonts, scenes and figures), made once
// per test suite by the content pipeline; the screens run in it as the client
// runs in its installation.
class PregameInstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        install_ = std::make_unique<DemoInstallation>(std::string("tools/content/areas/pregame.toml --tools ") +
                                                      GAME_BINARY_DIR + "/tools");
    }
    static void TearDownTestSuite() { install_.reset(); }
    void SetUp() override { ASSERT_TRUE(install_->built); }

private:
    static inline std::unique_ptr<DemoInstallation> install_;
};
