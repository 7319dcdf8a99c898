/*
 * Makes a label act as a link by storing the label and the click function on its event box as
 * object data. The signal handlers get no user data and read both back from the box, so the link
 * needs no object of its own and its state goes away with the box.
 */
#include "updater/ui/gtk/hyperlink_static.h"

namespace updater {
namespace {

constexpr const char* kClickKey = "_Hyperlink_Click_";
constexpr const char* kLabelKey = "_Hyperlink_Label_";

void SetUnderline(GtkWidget* label, bool underline) {
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_foreground_new(0, 0, 0xc000));
  if (underline) {
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  // The new list replaces the old one as a whole, which is why the colour is added again on each
  // change. The label takes its own reference, so ours is released below.
  gtk_label_set_attributes(GTK_LABEL(label), attributes);
  pango_attr_list_unref(attributes);
}

GtkWidget* LabelOf(GtkWidget* box) { return GTK_WIDGET(g_object_get_data(G_OBJECT(box), kLabelKey)); }

gboolean OnEnter(GtkWidget* box, GdkEventCrossing*, gpointer) {
  SetUnderline(LabelOf(box), true);
  return FALSE;
}

gboolean OnLeave(GtkWidget* box, GdkEventCrossing*, gpointer) {
  SetUnderline(LabelOf(box), false);
  return FALSE;
}

gboolean OnRelease(GtkWidget* box, GdkEventButton* event, gpointer) {
  auto* click = static_cast<std::function<void()>*>(g_object_get_data(G_OBJECT(box), kClickKey));
  // Other mouse buttons do nothing, yet their release is also reported as handled.
  if (event->button == 1 && click != nullptr) {
    (*click)();
  }
  return TRUE;
}

void OnRealize(GtkWidget* box, gpointer) {
  GdkDisplay* display = gtk_widget_get_display(box);
  GdkCursor* cursor = gdk_cursor_new_from_name(display, "pointer");
  // A cursor theme may lack the hand, so the default arrow stands in.
  if (cursor == nullptr) {
    cursor = gdk_cursor_new_from_name(display, "default");
  }
  gdk_window_set_cursor(gtk_widget_get_window(box), cursor);
  if (cursor != nullptr) {
    g_object_unref(cursor);
  }
}

void DeleteClick(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void MakeHyperlinkStatic(GtkWidget* eventBox, GtkWidget* label, std::function<void()> onClick) {
  g_object_set_data(G_OBJECT(eventBox), kLabelKey, label);
  // The box owns this copy of the function; GTK calls DeleteClick when the box is finalised or the
  // key is set again.
  g_object_set_data_full(G_OBJECT(eventBox), kClickKey, new std::function<void()>(std::move(onClick)), DeleteClick);
  gtk_widget_add_events(eventBox, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_BUTTON_RELEASE_MASK);
  SetUnderline(label, false);
  g_signal_connect(eventBox, "enter-notify-event", G_CALLBACK(OnEnter), nullptr);
  g_signal_connect(eventBox, "leave-notify-event", G_CALLBACK(OnLeave), nullptr);
  g_signal_connect(eventBox, "button-release-event", G_CALLBACK(OnRelease), nullptr);
  // The cursor is set on the box's GdkWindow, which exists only once the box is realized; before
  // that the work waits for the signal.
  if (gtk_widget_get_realized(eventBox)) {
    OnRealize(eventBox, nullptr);
  } else {
    g_signal_connect(eventBox, "realize", G_CALLBACK(OnRealize), nullptr);
  }
}

}  // namespace updater
