/*
 * Checks that a failed load of a strings file, reported as -2, still leaves the built-in texts
 * available through Get.
 */
#include <gtest/gtest.h>

#include "updater/text/updater_strings.h"
#include "updater/text/updater_texts.h"

namespace updater {
namespace {

TEST(UpdaterStrings, BuiltInTextsWithoutFile) {
  UpdaterStrings strings;
  EXPECT_EQ(strings.Load("/nonexistent/patch_strings.dat"), -2);
  EXPECT_EQ(strings.Get(texts::kCannotConnect), "Cannot connect to update server.");
}

}  // namespace
}  // namespace updater
