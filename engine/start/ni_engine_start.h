#pragma once

// The engine's libraries and their start and stop. Each library registers a
// start and a stop function before the program's main code runs; the client
// calls NiStartEngine once at start-up and NiStopEngine once at shutdown.

using NiLibraryFunction = void (*)();

inline constexpr unsigned kNiMaxLibraries = 16;

// Appends a library's pair to the library table; false when the 16 slots are
// full.
bool NiRegisterLibrary(NiLibraryFunction pfnStart, NiLibraryFunction pfnStop);
// The main library's start and stop.
void NiSetEngineHooks(NiLibraryFunction pfnStart, NiLibraryFunction pfnStop);
unsigned NiGetLibraryCount();

// Starts the log facility, the main library, then every registered library in
// registration order.
void NiStartEngine();
// Stops every registered library in registration order, then the main
// library, then the log facility.
void NiStopEngine();

// Each library's anchor counts its uses; the first use registers the library.
class NiLibraryAnchor {
public:
    NiLibraryAnchor(unsigned& uiUseCount, NiLibraryFunction pfnStart, NiLibraryFunction pfnStop);
};
