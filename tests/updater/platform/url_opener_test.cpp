/*
 * Checks which strings pass as web addresses and that OpenWebPage refuses a file URL.
 */
#include <gtest/gtest.h>

#include "updater/platform/url_opener.h"

namespace updater {
namespace {

TEST(UrlOpener, OpensOnlyWebAddresses) {
  // The scheme may be in any case, but a host must follow it, and a space or line break anywhere
  // makes the address invalid.
  const struct {
    const char* url;
    bool web;
  } cases[] = {
      {"http://www.embervale.example/", true},     {"HTTPS://www.embervale.example/a?b=c", true},
      {"https://", false},                         {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},              {"ftp://host/file", false},
      {"-–help", false},                           {"http://host/a b", false},
      {"http://host/\nhttps://other", false},      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url;
  }
  EXPECT_FALSE(OpenWebPage("file:///etc/passwd"));
}

}  // namespace
}  // namespace updater
