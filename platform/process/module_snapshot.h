#pragma once

#include <string>
#include <vector>

// The modules already mapped into the game's own process: the stand-in for
// the tool-help module snapshot. Nothing here loads a module.

struct ModuleEntry {
    std::string name;  // file name without its folder
    std::string path;  // as the loader knows it
};

// Every module of the process, the program itself first.
std::vector<ModuleEntry> SnapshotProcessModules();
// A handle of a module that is already loaded (null when it is not); it
// stays valid for the rest of the run.
void* GetLoadedModuleHandle(const ModuleEntry& module);
// The address of a module's export, or null.
void* GetModuleExport(void* module, const char* name);
