#pragma once

// Keeps the heap that an OpenGL driver frees at the end of each frame in the
// process, for the next frame to take again. Called before the first context
// is made; later calls do nothing.
void KeepDriverHeap();
