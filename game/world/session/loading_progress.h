#pragma once

// The loading screen that the client shows while the world is built: the
// client hands its progress writer over; until then progress is dropped.

using LoadingProgressWriter = void (*)(int percent);

void SetLoadingProgressWriter(LoadingProgressWriter writer);
void ShowLoadingProgress(int percent);
