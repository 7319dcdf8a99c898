/*
 * Builds an interface manager for a 1024 by 768 screen, registering the game's windows beforehand.
 */
#include "tests/ui/manager/support/manager_fixture.h"

#include "ui/windows/window_registry.h"

std::unique_ptr<InterfaceManager> MakeDemoManager()
{
    RegisterGameWindows();
    InterfaceCreateParams kParams;
    kParams.screenWidth = 1024;
    kParams.screenHeight = 768;
    return std::make_unique<InterfaceManager>(kParams);
}
