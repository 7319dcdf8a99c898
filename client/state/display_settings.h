#pragma once

// The world's resolution from user.dat [main], fitted to a listed mode.
void GetWorldResolution(int* width, int* height);
