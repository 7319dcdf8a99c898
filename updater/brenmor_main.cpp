/*
 * Hands the arguments to UpdaterMain and returns its result as the process's exit code.
 */
#include "updater/app/updater_main.h"

int main(int argc, char** argv) { return updater::UpdaterMain(argc, argv); }
