/*
 * Picks the updater's interface from the environment.
 */
#include "updater/app/ui_factory.h"

#include <cstdlib>
#include <string>

#include "updater/ui/gtk/gtk_ui.h"
#include "updater/ui/headless/headless_ui.h"

namespace updater {

std::unique_ptr<UpdaterUi> CreateUpdaterUi(int& argc, char**& argv) {
  const char* choice = std::getenv("BRENMOR_UI");
  const std::string wanted = choice != nullptr ? choice : "";
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  // A named choice outranks the display check: any non-empty value other than "headless" leads to
  // GTK, even with no display variable set.
  if (wanted == "headless" || (wanted.empty() && !display)) {
    return std::make_unique<HeadlessUi>(HeadlessScriptFromEnvironment());
  }
  return GtkUi::Create(argc, argv);
}

}  // namespace updater
