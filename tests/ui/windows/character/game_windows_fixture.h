#pragma once

#include <memory>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/windows/window_registry.h"

// An interface manager over the demo installation's templates, with the
// game's window classes.
class GameWindowsBuilt : public DemoInstallationTest {
protected:
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        InterfaceCreateParams params;
        manager = std::make_unique<InterfaceManager>(params);
    }
    std::unique_ptr<InterfaceManager> manager;
};
