#pragma once

// The game's shared shaders, made at the end of the renderer's start-up and
// released before the renderer goes.

// The material shaders; a second call does nothing until they are released.
void CreateMaterialShaders();
void ReleaseMaterialShaders();
// Loads the shader library files of the folder; false when skip is non-zero,
// the folder is null or nothing loaded.
bool LoadShaderLibraries(int skip, const char* folder);
// The shared game shader instances.
void CreateGameShaders();
void ReleaseGameShaders();
