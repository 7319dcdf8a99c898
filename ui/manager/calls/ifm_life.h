#pragma once

class NiCamera;

// The interface's life cycle and frame: the flat calls through which the
// client creates, updates, draws and destroys the interface manager.

struct InterfaceStart {
    // The character whose layout file is read and written.
    const char* characterName = "";
    // The service's server number of the log-in reply (names the layout file).
    int serverNumber = 0;
    bool applyChatBuffers = false;
    int recipeArgument = 0;
    bool applyGroupOptions = false;
    int skinSet = 0;
    NiCamera* camera = nullptr;
    void* mainWindow = nullptr;
    // The screen size when no camera is given.
    int screenWidth = 1024;
    int screenHeight = 768;
};

// Creates the manager, reads the layout and opens the windows of world
// entry; 1 when the interface is ready.
int IFM_Create(const InterfaceStart& kStart);
// Writes the layout, hides the fixed windows and deletes the manager.
void IFM_Destroy();
// The interface's frame: the seconds since the last call go to the manager.
void IFM_UpdateInterface();
void IFM_DrawInterface();
void IFM_SetLayoutSaveEnabled(int enabled);
// Whether the interface is ready (0 while it is being built or absent).
int IFM_IsReady();
// The skin-set option was the custom set (7).
int IFM_IsCustomSkin();
