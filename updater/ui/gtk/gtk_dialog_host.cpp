/*
 * Builds one modal GTK window per dialog id and runs a nested event loop on it until the dialog
 * ends. The constructor files its widgets in controls_ before the procedure sees them, so OnInit
 * can already address them by id. Button clicks, link clicks, timer ticks and the window's close
 * button are all passed to the procedure, which answers by calling End. End records the result and
 * hides the window; Run leaves its loop once the current event is done, and the destructor frees
 * the widgets.
 */
#include "updater/ui/gtk/gtk_dialog_host.h"

#include "updater/ui/control_ids.h"
#include "updater/ui/gtk/display_text.h"
#include "updater/ui/gtk/hyperlink_static.h"

namespace updater {
namespace {
// Object-data key under which a button carries its control id, which lets one OnButton handler
// serve them all.
constexpr const char* kIdKey = "control-id";
}

GtkDialogHost::GtkDialogHost(int dialogId, GtkWindow* parent, DialogProc& proc) : proc_(proc) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
  if (parent != nullptr) {
    gtk_window_set_transient_for(GTK_WINDOW(window_), parent);
  }
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  gtk_container_set_border_width(GTK_CONTAINER(window_), 12);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
  gtk_container_add(GTK_CONTAINER(window_), column);
  GtkWidget* text = AddLabel(column, kIdDialogText);
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(text), 70);
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  switch (dialogId) {
    case kStartDialog: {
      // Not connected to OnButton: ticking the box sends no command, and the procedure reads it
      // through IsChecked.
      GtkWidget* check = gtk_check_button_new_with_label("");
      controls_[kIdFullCheckBox] = check;
      gtk_box_pack_start(GTK_BOX(column), check, FALSE, FALSE, 0);
      AddButton(buttons, kIdOptionalDownloads);
      AddButton(buttons, kIdStartUpdate);
      AddButton(buttons, kIdStartCancel);
      break;
    }
    case kUnsupportedDialog: {
      // A GtkLabel has no window of its own to receive pointer events, so an event box wraps it.
      // Both are filed under the same id, the label for its text and the box for MakeHyperlink.
      GtkWidget* box = gtk_event_box_new();
      GtkWidget* link = gtk_label_new("");
      gtk_container_add(GTK_CONTAINER(box), link);
      gtk_box_pack_start(GTK_BOX(column), box, FALSE, FALSE, 0);
      controls_[kIdUnsupportedLink] = link;
      linkBoxes_[kIdUnsupportedLink] = box;
      AddButton(buttons, kIdOk);
      break;
    }
    default:
      AddButton(buttons, kIdOk);
      AddButton(buttons, kIdCancel);
      break;
  }
  gtk_box_pack_end(GTK_BOX(column), buttons, FALSE, FALSE, 0);
}

GtkDialogHost::~GtkDialogHost() {
  // The timer source holds a raw pointer to this object and would fire into freed memory if it
  // outlived it.
  StopTimer();
  if (window_ != nullptr) {
    gtk_widget_destroy(window_);
  }
}

GtkWidget* GtkDialogHost::AddButton(GtkWidget* box, int controlId) {
  GtkWidget* button = gtk_button_new_with_label("");
  g_object_set_data(G_OBJECT(button), kIdKey, GINT_TO_POINTER(controlId));
  g_signal_connect(button, "clicked", G_CALLBACK(OnButton), this);
  gtk_box_pack_start(GTK_BOX(box), button, TRUE, TRUE, 0);
  controls_[controlId] = button;
  return button;
}

GtkWidget* GtkDialogHost::AddLabel(GtkWidget* box, int controlId) {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
  controls_[controlId] = label;
  return label;
}

int GtkDialogHost::Run() {
  proc_.OnInit(*this);
  // OnInit may already have called End; the dialog is then not shown and the loop below is
  // skipped.
  if (!ended_) {
    gtk_widget_show_all(window_);
  }
  while (!ended_) {
    gtk_main_iteration();
  }
  return result_;
}

void GtkDialogHost::SetTitle(const std::string& text) {
  gtk_window_set_title(GTK_WINDOW(window_), DisplayText(text).c_str());
}

std::string GtkDialogHost::Title() const {
  const char* title = gtk_window_get_title(GTK_WINDOW(window_));
  return title != nullptr ? title : "";
}

void GtkDialogHost::SetControlText(int controlId, const std::string& text) {
  auto it = controls_.find(controlId);
  if (it == controls_.end()) {
    return;
  }
  const std::string shown = DisplayText(text);
  if (GTK_IS_BUTTON(it->second)) {
    gtk_button_set_label(GTK_BUTTON(it->second), shown.c_str());
  } else if (GTK_IS_LABEL(it->second)) {
    gtk_label_set_text(GTK_LABEL(it->second), shown.c_str());
  }
}

bool GtkDialogHost::IsChecked(int controlId) const {
  auto it = controls_.find(controlId);
  return it != controls_.end() && GTK_IS_TOGGLE_BUTTON(it->second) &&
         gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(it->second));
}

void GtkDialogHost::MakeHyperlink(int controlId) {
  auto box = linkBoxes_.find(controlId);
  if (box == linkBoxes_.end()) {
    return;
  }
  // A click on the link arrives at the procedure as a command with the link's id, just like a
  // button.
  MakeHyperlinkStatic(box->second, controls_[controlId], [this, controlId] { proc_.OnCommand(*this, controlId); });
}

void GtkDialogHost::StartTimer(unsigned milliseconds) {
  // Keeps at most one timer per dialog; a second start replaces the first.
  StopTimer();
  timer_ = g_timeout_add(milliseconds, OnTimer, this);
}

void GtkDialogHost::StopTimer() {
  if (timer_ != 0) {
    g_source_remove(timer_);
    timer_ = 0;
  }
}

void GtkDialogHost::Show(bool visible) {
  if (visible) {
    gtk_widget_show_all(window_);
  } else {
    gtk_widget_hide(window_);
  }
}

void GtkDialogHost::End(int result) {
  StopTimer();
  ended_ = true;
  result_ = result;
  gtk_widget_hide(window_);
}

void GtkDialogHost::OnButton(GtkButton* button, gpointer self) {
  auto* host = static_cast<GtkDialogHost*>(self);
  host->proc_.OnCommand(*host, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), kIdKey)));
}

gboolean GtkDialogHost::OnTimer(gpointer self) {
  auto* host = static_cast<GtkDialogHost*>(self);
  // The procedure may stop or restart the timer during its tick, which removes this source and
  // changes timer_. Say 7 is running and the tick starts 9: 9 differs from 7, so the old source
  // reports itself finished and the new one runs on. With timer_ unchanged the ticks continue.
  const guint running = host->timer_;
  host->proc_.OnTimer(*host);
  return host->timer_ == running ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

gboolean GtkDialogHost::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* host = static_cast<GtkDialogHost*>(self);
  host->proc_.OnCommand(*host, kIdCancel);
  // The procedure may have ended the dialog with a result of its own, which is kept; otherwise
  // closing the window ends it as Cancel.
  if (!host->ended_) {
    host->End(kIdCancel);
  }
  // TRUE stops GTK from destroying the window, which the destructor still has to do.
  return TRUE;
}

}  // namespace updater
