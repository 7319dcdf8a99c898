#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace updater {

// Manifest times are the local wall-clock seconds since 1970: file-system
// time minus the time-zone offset (seconds west of UTC).
void InitTimeZone();
long TimeZoneOffset();
int32_t ManifestTimeFromFileTime(time_t fileTime);
time_t FileTimeFromManifestTime(int32_t manifestTime);

// Sets the access and modification times of path from a manifest time.
bool SetFileTimeFromManifest(const std::string& path, int32_t manifestTime);

// Equal, or apart by at most 2 seconds, or by one hour give or take 2
// seconds (a daylight-saving shift).
bool TimesMatch(int32_t a, int32_t b);

}  // namespace updater
