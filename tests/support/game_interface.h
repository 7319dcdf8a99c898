#pragma once

#include <memory>

#include "ui/manager/core/interface_manager.h"

// An interface manager with the game's windows registered, headless at 1024
// by 768, over the interface files of the working folder.
std::unique_ptr<InterfaceManager> MakeGameInterface();
