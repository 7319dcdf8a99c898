/*
 * Converts between file-system times and the 32-bit local times of manifests, and compares the
 * latter with some tolerance. tzset fills in the timezone variable, so InitTimeZone has to run
 * before the conversions.
 */
#include "updater/core/manifest_time.h"

#include <cstdlib>

#include "updater/platform/file_system.h"

namespace updater {

void InitTimeZone() { tzset(); }

long TimeZoneOffset() { return timezone; }

int32_t ManifestTimeFromFileTime(time_t fileTime) {
  // With an offset of 3600, one hour west of UTC, file time 10000 becomes 6400.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(fileTime) - TimeZoneOffset()));
}

time_t FileTimeFromManifestTime(int32_t manifestTime) {
  return static_cast<time_t>(static_cast<int64_t>(manifestTime) + TimeZoneOffset());
}

bool SetFileTimeFromManifest(const std::string& path, int32_t manifestTime) {
  return SetFileTimes(path, FileTimeFromManifestTime(manifestTime));
}

bool TimesMatch(int32_t a, int32_t b) {
  if (a == b) {
    return true;
  }
  // Widened to 64 bits first, so values far apart cannot overflow the subtraction.
  const int64_t d = std::llabs(static_cast<int64_t>(a) - static_cast<int64_t>(b));
  if (d <= 2 || d == 3600) {
    return true;
  }
  return std::llabs(d - 3600) < 3;
}

}  // namespace updater
