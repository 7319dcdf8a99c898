#pragma once

// The Direct3D 9 renderer library's start and stop; it registers no classes.
void NiDX9LibraryStart();
void NiDX9LibraryStop();
