#pragma once

// Loads the game's shader library from the folder; false when skipped,
// without folder or on failure.
bool LoadShaderLibraries(int iSkip, const char* pcFolder);

void CreateGameShaders();
void ReleaseGameShaders();
