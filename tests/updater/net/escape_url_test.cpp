/*
 * Checks which characters EscapeUrl turns into percent codes and where it cuts long output.
 */
#include <gtest/gtest.h>

#include "updater/net/escape_url.h"

namespace updater {
namespace {

// The percent sign is escaped too, so escaping twice would turn %20 into %2520.
TEST(EscapeUrl, EscapesTheUnsafeCharactersOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://host/a b#c", "http://host/a%20b%23c"},
      {"http://host/100%[x]^`{y}", "http://host/100%25%5Bx%5D%5E%60%7By%7D"},
      {"http://host/data\\file.dat", "http://host/data\\file.dat"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeUrl(c.in), c.out) << c.in;
  }
}

TEST(EscapeUrl, StopsAt1023CharactersWithoutSplittingAnEscape) {
  EXPECT_EQ(EscapeUrl(std::string(2000, 'a')).size(), 1023u);
  // The space needs three characters, and 1021 + 3 exceeds 1023, so it is left out whole.
  const std::string escaped = EscapeUrl(std::string(1021, 'a') + " ");
  EXPECT_EQ(escaped, std::string(1021, 'a'));
}

}  // namespace
}  // namespace updater
