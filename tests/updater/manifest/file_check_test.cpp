/*
 * Checks how a manifest entry is compared with the file on disk. CheckEntry combines size, time
 * and CRC and returns true when the local file does not serve, as when it is missing. The other
 * tests cover what it builds on, the time tolerance, local-time conversion and CRC, and how files
 * are shared among download bases.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "support/test_files.h"
#include "updater/core/manifest_time.h"
#include "updater/manifest/file_check.h"
#include "updater/manifest/stale_files.h"
#include "updater/platform/file_system.h"

namespace updater {
namespace {

// Differences of 0 to 2 and of 3598 to 3602 seconds match; 3597 falls between the two ranges. The
// last pair differs by 4294967295, which does not fit in 32 signed bits.
TEST(TimesMatch, IgnoresTwoSecondsAndOneHour) {
  const struct {
    int32_t a;
    int32_t b;
    bool match;
  } cases[] = {
      {1000, 1000, true},  {1000, 1002, true},  {1002, 1000, true},  {1000, 1003, false},
      {0, 3600, true},     {0, 3598, true},     {0, 3602, true},     {0, 3597, false},
      {0, 3603, false},    {7200, 0, false},    {INT32_MIN, INT32_MAX, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimesMatch(c.a, c.b), c.match) << c.a << " " << c.b;
  }
}

// EST5 lies five hours behind UTC without summer time, so 1600000000 becomes 1599982000.
// InitTimeZone has to follow each change of TZ.
TEST(ManifestTime, IsTheLocalWallClock) {
  const char* previous = std::getenv("TZ");
  // Copied because the pointer from getenv may no longer hold the old value after setenv.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", "EST5", 1);
  InitTimeZone();
  EXPECT_EQ(ManifestTimeFromFileTime(1600000000), 1600000000 - 5 * 3600);
  EXPECT_EQ(FileTimeFromManifestTime(1600000000 - 5 * 3600), 1600000000);
  if (previous != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  InitTimeZone();
}

// Zero is also the CRC-32 of empty data, so it does not prove that a file is missing.
TEST(FileCrc32, IsTheStandardCrcOrZero) {
  test::TempFolder folder;
  test::WriteTestFile(folder / "digits", "123456789");
  EXPECT_EQ(FileCrc32(folder / "digits"), 0xCBF43926u);
  EXPECT_EQ(FileCrc32(folder / "missing"), 0u);
}

class CheckEntryTest : public ::testing::Test {
 protected:
  // Entry and file agree in size, CRC and time, so a test can change one at a time. The path
  // differs in case on purpose.
  void SetUp() override {
    InitTimeZone();
    previous_ = CurrentFolder();
    ChangeFolder(folder_.path());
    test::WriteTestFile(folder_ / "file.dat", "123456789");
    entry_.path = "FILE.dat";
    entry_.size = 9;
    entry_.crc = 0xCBF43926u;
    entry_.time = ManifestTimeFromFileTime(1600000000);
    SetFileTimeFromManifest("file.dat", entry_.time);
  }
  void TearDown() override { ChangeFolder(previous_); }

  test::TempFolder folder_;
  std::string previous_;
  ManifestEntry entry_;
};

// The steps build on one another. A time 10 seconds off leads to the CRC, whose match sets the
// time back. With size and time equal, changed content is noticed by the complete check alone.
TEST_F(CheckEntryTest, DecidesBySizeTimeAndCrc) {
  EXPECT_FALSE(CheckEntry(entry_, false));
  test::SetModifiedTime("file.dat", 1600000000 + 3600);
  EXPECT_FALSE(CheckEntry(entry_, false)) << "one hour off is current without a CRC";
  test::SetModifiedTime("file.dat", 1600000010);
  EXPECT_FALSE(CheckEntry(entry_, false)) << "matching CRC repairs the time";
  EXPECT_EQ(test::ModifiedTime("file.dat"), 1600000000);
  test::WriteTestFile("file.dat", "987654321", 1600000000);
  EXPECT_FALSE(CheckEntry(entry_, false)) << "same size and time: not read";
  EXPECT_TRUE(CheckEntry(entry_, true)) << "complete check reads the CRC";
  test::WriteTestFile("file.dat", "12345678", 1600000000);
  EXPECT_TRUE(CheckEntry(entry_, false));
  unlink("file.dat");
  EXPECT_TRUE(CheckEntry(entry_, false));
}

// The index is (start + file) % bases: from 2 with three bases it runs 2, 0, 1, 2.
TEST(BaseForFile, TakesTheBasesInTurnFromTheStart) {
  std::vector<size_t> order;
  for (size_t file = 0; file < 4; ++file) {
    order.push_back(BaseForFile(2, file, 3));
  }
  EXPECT_EQ(order, (std::vector<size_t>{2, 0, 1, 2}));
  EXPECT_EQ(BaseForFile(5, 7, 1), 0u);
}

}  // namespace
}  // namespace updater
