/*
 * Turns any updater string into text GTK accepts; where even the conversion fails the result is an
 * empty string, so callers need no error check.
 */
#include "updater/ui/gtk/display_text.h"

#include <glib.h>

namespace updater {

std::string DisplayText(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return text;
  }
  gchar* converted =
      g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
  if (converted == nullptr) {
    return {};
  }
  std::string out = converted;
  g_free(converted);
  return out;
}

}  // namespace updater
