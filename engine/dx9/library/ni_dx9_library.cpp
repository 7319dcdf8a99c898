/*
 * Forwards the library's start and stop to the renderer class.
 */
#include "engine/dx9/library/ni_dx9_library.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"

void NiDX9LibraryStart()
{
    NiDX9Renderer::LibraryStartup();
}

void NiDX9LibraryStop()
{
    NiDX9Renderer::LibraryShutdown();
}
