#pragma once

#include "platform/system/os_version.h"

// System information that start-up writes to the logs and uses in its checks.

// Total physical memory in megabytes (bytes shifted right by 20).
int GetPhysicalMemoryMB();

// Makes the process-memory query available; false when it is missing.
bool LoadPsapi();

// Drops the process-memory query.
void UnloadPsapi();

// True between a successful LoadPsapi and UnloadPsapi.
bool IsPsapiLoaded();

// The version code of the operating system (see WindowsVersionCode).
int GetWindowsVersion();

// 1 95, 2 98, 3 ME, 4 NT 3.51, 5 NT 4, 6 2000, 7 XP, 8 Server 2003, 9 Vista;
// 0 for any other version.
int WindowsVersionCode(const OsVersion& version);
