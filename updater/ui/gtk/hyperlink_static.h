#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace updater {

// Turns a static text (a label inside an event box) into a web link: blue
// text, the hand cursor over it, underlined while the pointer is over it,
// and a click reported through onClick.
void MakeHyperlinkStatic(GtkWidget* eventBox, GtkWidget* label, std::function<void()> onClick);

}  // namespace updater
