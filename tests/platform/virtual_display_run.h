#pragma once

// True when xvfb-run, which starts a virtual X server, is installed.
bool HaveVirtualDisplay();
// Runs one test of this test program again inside a virtual X server with
// the X11 driver and childVariable set, so that the test does its work
// there. The child skips leak checks: the X11 driver's generated code keeps
// allocations that the leak checker cannot attribute to a library (the
// headless tests check the same code for leaks). Returns the child's exit
// status, or -1 when it could not be run or did not exit normally.
int RunUnderVirtualDisplay(const char* childVariable, const char* testName);
