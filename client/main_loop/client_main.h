#pragma once

// The main initialisation and the outer state loop; returns 1.
int ClientMain(char* commandLine);
// The shutdown at the end of the outer loop; returns 1.
int ClientShutdown();
