/*
 * Registers the game's windows before building the manager, and gives each caller a new one to
 * own.
 */
#include "tests/support/game_interface.h"

#include "ui/windows/window_registry.h"

std::unique_ptr<InterfaceManager> MakeGameInterface()
{
    RegisterGameWindows();
    InterfaceCreateParams kParams;
    kParams.screenWidth = 1024;
    kParams.screenHeight = 768;
    return std::make_unique<InterfaceManager>(kParams);
}
