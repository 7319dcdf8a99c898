#pragma once

// The operating system's version record.
enum OsPlatform {
    kOsPlatformWin9x = 1,
    kOsPlatformNT = 2,
};

struct OsVersion {
    int platform = kOsPlatformNT;
    int major = 0;
    int minor = 0;
};

// On Linux: the NT-style platform with the kernel's major and minor release.
OsVersion GetOsVersion();

// The major and minor numbers at the start of a release text such as
// "6.1.0-18-amd64"; 0.0 when they cannot be read.
OsVersion ParseOsRelease(const char* release);
