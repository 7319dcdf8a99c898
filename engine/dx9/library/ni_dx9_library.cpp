#include "engine/dx9/library/ni_dx9_library.h"

void NiDX9LibraryStart()
{
    // provisional: the full version sets up the renderer library's shared state
}

void NiDX9LibraryStop()
{
    // provisional: the full version releases the renderer library's shared state
}
