/*
 * Hands the command line to WinMain and returns its result.
 */
#include "client/startup/win_main.h"

int main(int argc, char** argv) { return WinMain(argc, argv); }
