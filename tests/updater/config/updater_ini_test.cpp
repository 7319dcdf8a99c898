/*
 * Reads ini text from memory and checks lookups that depend on a current position. FindSection or
 * NextSection picks the section that GetInt and GetString search, and NextValue goes on from the
 * key found last, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include "updater/config/updater_ini.h"

namespace updater {
namespace {

// An empty value, or one with nothing before its comment, counts as missing: the call returns
// false and stores the default. The name setting must not match settings as a prefix.
TEST(UpdaterIni, FindsSectionsAndKeysWithoutCase) {
  UpdaterIni ini;
  ini.OpenText(
      "; comment\n[Settings]\n  CmdKey = 7 ; trailing comment\nempty=\nblank=   ;\nname=value with spaces  \n"
      "[settings2]\ncmdkey=9\n");
  ASSERT_TRUE(ini.FindSection("settings"));
  int value = 0;
  EXPECT_TRUE(ini.GetInt("cmdkey", value, -1));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(ini.GetInt("empty", value, 42));
  EXPECT_EQ(value, 42);
  std::string text;
  EXPECT_FALSE(ini.GetString("blank", text, "fallback"));
  EXPECT_EQ(text, "fallback");
  EXPECT_TRUE(ini.GetString("NAME", text, ""));
  EXPECT_EQ(text, "value with spaces");
  EXPECT_FALSE(ini.GetInt("missing", value, 3));
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(ini.FindSection("setting"));
  ASSERT_TRUE(ini.FindSection("SETTINGS2"));
  EXPECT_TRUE(ini.GetInt("cmdkey", value, 0));
  EXPECT_EQ(value, 9);
}

// The 200 characters are shortened and the lookup still reports success.
TEST(UpdaterIni, ValuesAreCutTo79Characters) {
  UpdaterIni ini;
  ini.OpenText("[a]\nurl=" + std::string(200, 'u') + "\n");
  ASSERT_TRUE(ini.FindSection("a"));
  std::string text;
  ASSERT_TRUE(ini.GetString("url", text, ""));
  EXPECT_EQ(text.size(), 79u);
}

// After default_url the walk gives a, passes over the empty skip, gives b and stops at the next
// section header.
TEST(UpdaterIni, NextSectionAndNextValueWalkTheFile) {
  UpdaterIni ini;
  ini.OpenText("[options]\n[one]\ndefault_url=d\nu1=a\nskip=\nu2=b\n[two]\nx=y\n");
  ASSERT_TRUE(ini.FindSection("options"));
  ASSERT_TRUE(ini.NextSection());
  EXPECT_EQ(ini.SectionName(), "one");
  std::string text;
  ASSERT_TRUE(ini.GetString("default_url", text, ""));
  ASSERT_TRUE(ini.NextValue(text));
  EXPECT_EQ(text, "a");
  ASSERT_TRUE(ini.NextValue(text));
  EXPECT_EQ(text, "b");
  EXPECT_FALSE(ini.NextValue(text));
  ASSERT_TRUE(ini.NextSection());
  EXPECT_EQ(ini.SectionName(), "two");
  EXPECT_FALSE(ini.NextSection());
}

}  // namespace
}  // namespace updater
