/*
 * Covers three parsers that report bad input in different ways. ParseManifestText gives an error
 * code and no entries, ParsePreManifest a structure of zeros, and ParseNotesManifest an empty
 * optional. Callers therefore need a different check for each.
 */
#include <gtest/gtest.h>

#include "updater/manifest/manifest_reader.h"
#include "updater/manifest/notes_manifest.h"
#include "updater/manifest/pre_manifest.h"

namespace updater {
namespace {

using Error = ManifestText::Error;

// The four numbers are hexadecimal: 1f4 is 500 and c8 is 200. The time is a signed 32-bit value,
// so ffffffff reads as -1. Quotes keep the comma in a,b.txt, and backslashes become slashes.
TEST(ManifestReader, ReadsEntries) {
  const ManifestText manifest =
      ParseManifestText("Vantor Patch\r\n2\r\n1f4,c8,DEADBEEF,5f000000,data\\zones.csv\r\n0,8,0,ffffffff,\"a,b.txt\"\n");
  ASSERT_EQ(manifest.error, Error::kNone);
  ASSERT_EQ(manifest.entries.size(), 2u);
  EXPECT_EQ(manifest.entries[0].path, "data/zones.csv");
  EXPECT_EQ(manifest.entries[0].size, 500u);
  EXPECT_EQ(manifest.entries[0].compressedSize, 200u);
  EXPECT_EQ(manifest.entries[0].crc, 0xDEADBEEFu);
  EXPECT_EQ(manifest.entries[0].time, 0x5f000000);
  EXPECT_EQ(manifest.entries[1].path, "a,b.txt");
  EXPECT_EQ(manifest.entries[1].time, -1);
}

// One bad line discards the whole manifest: with a count of 3 and two good lines, no entry is
// returned. The number 100000000 is 2 to the power 32, one more than fits. A line with four fields
// is malformed, while an empty fifth field passes that step and fails as an unsafe path.
TEST(ManifestReader, RefusesMalformedManifests) {
  const struct {
    const char* name;
    std::string text;
    Error error;
  } cases[] = {
      {"empty", "", Error::kHeader},
      {"wrong header", "Vantor Patch 2\n1\n1,1,1,1,a\n", Error::kHeader},
      {"no count", "Vantor Patch\n", Error::kCount},
      {"count zero", "Vantor Patch\n0\n", Error::kCount},
      {"count above 50000", "Vantor Patch\n50001\n1,1,1,1,a\n", Error::kCount},
      {"negative count", "Vantor Patch\n-3\n", Error::kCount},
      {"count not a number", "Vantor Patch\nmany\n", Error::kCount},
      {"fewer lines than the count", "Vantor Patch\n3\n1,1,1,1,a\n1,1,1,1,b\n", Error::kShort},
      {"missing path", "Vantor Patch\n1\n1,1,1,1\n", Error::kBadLine},
      {"not hexadecimal", "Vantor Patch\n1\n1,zz,1,1,a\n", Error::kBadLine},
      {"above 32 bits", "Vantor Patch\n1\n100000000,1,1,1,a\n", Error::kBadLine},
      {"negative number", "Vantor Patch\n1\n-1,1,1,1,a\n", Error::kBadLine},
      {"path too long", "Vantor Patch\n1\n1,1,1,1," + std::string(256, 'p') + "\n", Error::kBadLine},
      {"parent folder", "Vantor Patch\n1\n1,1,1,1,../evil.dll\n", Error::kUnsafePath},
      {"parent inside", "Vantor Patch\n1\n1,1,1,1,data\\..\\..\\evil\n", Error::kUnsafePath},
      {"absolute", "Vantor Patch\n1\n1,1,1,1,/etc/passwd\n", Error::kUnsafePath},
      {"drive letter", "Vantor Patch\n1\n1,1,1,1,C:\\boot.ini\n", Error::kUnsafePath},
      {"empty path", "Vantor Patch\n1\n1,1,1,1,\n", Error::kUnsafePath},
      {"only dots", "Vantor Patch\n1\n1,1,1,1,./.\n", Error::kUnsafePath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ManifestText manifest = ParseManifestText(c.text);
    EXPECT_EQ(manifest.error, c.error);
    EXPECT_TRUE(manifest.entries.empty());
  }
}

TEST(PreManifest, ReadsTheFourValuesAfterTheMark) {
  // Three mark bytes and four 4-byte values make 19 bytes; the length is given because the data
  // holds zero bytes. Values are stored lowest byte first, so 01 02 03 04 reads as 0x04030201.
  const std::string bytes("VP~\x10\x00\x00\x00\x08\x00\x00\x00\x01\x02\x03\x04\xff\xff\xff\xff", 19);
  const PreManifest pre = ParsePreManifest(bytes);
  EXPECT_EQ(pre.size, 16u);
  EXPECT_EQ(pre.compressedSize, 8u);
  EXPECT_EQ(pre.crc, 0x04030201u);
  EXPECT_EQ(pre.time, -1);
  // A wrong mark, one byte too few and no data at all give the same zeros, with no separate error,
  // so a size of 0 has to be treated as no usable result.
  for (const std::string& bad : {std::string("XP~") + bytes.substr(3), bytes.substr(0, 18), std::string()}) {
    const PreManifest zero = ParsePreManifest(bad);
    EXPECT_EQ(zero.size, 0u);
    EXPECT_EQ(zero.compressedSize, 0u);
    EXPECT_EQ(zero.time, 0);
  }
}

// The numbers are hexadecimal, so 2a is 42. A header alone still gives a result, with size 0,
// whereas a wrong header gives none; having a value does not mean that a size was read.
TEST(NotesManifest, ReadsSizeAndTime) {
  const auto notes = ParseNotesManifest("Vantor Patch\r\n2a,5f5e1000\r\n");
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->size, 42u);
  EXPECT_EQ(notes->time, 0x5f5e1000);
  EXPECT_FALSE(ParseNotesManifest("Vantor Notes\n2a,1\n"));
  EXPECT_FALSE(ParseNotesManifest(""));
  const auto bare = ParseNotesManifest("Vantor Patch\n");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->size, 0u);
}

}  // namespace
}  // namespace updater
