/*
 * Draws the updater's main window, message boxes and modal dialogs with GTK and turns user input
 * into calls on MainWindowEvents. CreateMainWindow builds the widgets and files them by id in
 * controls_; the setters and getters look them up there, so an id the current layout lacks is
 * ignored or reads as empty. The caller drives events by calling PumpMessage repeatedly, and quit_
 * tells it that the window is gone. Notes text gets its web addresses tagged when it is set, and
 * the mouse handlers later find links by that tag alone.
 */
#include "updater/ui/gtk/gtk_ui.h"

#include <cmath>

#include "updater/ui/control_ids.h"
#include "updater/ui/gtk/display_text.h"
#include "updater/ui/gtk/gtk_dialog_host.h"

namespace updater {
namespace {

// Object-data key that holds a button's control id for the shared OnButton handler.
constexpr const char* kIdKey = "control-id";

GtkWidget* NewLabel() {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  return label;
}

// Needs pos within the text, as compare throws beyond its end. Near the end it compares just the
// characters left, so a cut-off "http:/" is no match.
bool StartsLink(const std::string& text, size_t pos) {
  return text.compare(pos, 7, "http://") == 0 || text.compare(pos, 8, "https://") == 0;
}

// The text of a buffer between two places.
std::string TextBetween(GtkTextBuffer* buffer, const GtkTextIter* start, const GtkTextIter* stop) {
  gchar* text = gtk_text_buffer_get_text(buffer, start, stop, FALSE);
  std::string out = text;
  g_free(text);
  return out;
}

std::string WholeText(GtkTextBuffer* buffer) {
  GtkTextIter begin;
  GtkTextIter end;
  gtk_text_buffer_get_bounds(buffer, &begin, &end);
  return TextBetween(buffer, &begin, &end);
}

}  // namespace

std::unique_ptr<GtkUi> GtkUi::Create(int& argc, char**& argv) {
  // GTK takes the options it knows out of argc and argv here, so the caller should read its own
  // arguments afterwards. Unlike gtk_init, this check returns on failure instead of ending the
  // process.
  if (!gtk_init_check(&argc, &argv)) {
    return nullptr;
  }
  return std::unique_ptr<GtkUi>(new GtkUi());
}

GtkUi::~GtkUi() { DestroyMainWindow(); }

// The single lookup behind the id-based methods; null stands for an id that the current window
// does not have, or for no window.
GtkWidget* GtkUi::Control(int controlId) const {
  auto it = controls_.find(controlId);
  return it != controls_.end() ? it->second : nullptr;
}

bool GtkUi::CreateMainWindow(int dialogId, MainWindowEvents& events) {
  DestroyMainWindow();
  events_ = &events;
  // Has to follow DestroyMainWindow, which sets quit_ even when there was no window; otherwise the
  // first PumpMessage on the new window would report quit.
  quit_ = false;
  controls_.clear();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window_), 520, dialogId == kMainDialog ? 440 : 160);
  gtk_container_set_border_width(GTK_CONTAINER(window_), 10);
  g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_container_add(GTK_CONTAINER(window_), column);

  if (dialogId == kMainDialog) {
    GtkWidget* notes = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(notes), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(notes), GTK_WRAP_WORD);
    gtk_widget_add_events(notes, GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
    g_signal_connect(notes, "button-release-event", G_CALLBACK(OnNotesRelease), this);
    g_signal_connect(notes, "motion-notify-event", G_CALLBACK(OnNotesMotion), this);
    // The notes sit on the window's own colour, like the buttons around them.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "textview, textview text { background-color: @theme_bg_color; }", -1,
                                    nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(notes), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The style context holds its own reference to the provider, so the one from creation can go.
    g_object_unref(css);
    // The tag belongs to the buffer's tag table and lives as long as the notes do; linkTag_ is a
    // borrowed pointer.
    linkTag_ = gtk_text_buffer_create_tag(gtk_text_view_get_buffer(GTK_TEXT_VIEW(notes)), "link", "foreground",
                                          "blue", "underline", PANGO_UNDERLINE_SINGLE, nullptr);
    notesScroll_ = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(notesScroll_), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
    gtk_container_add(GTK_CONTAINER(notesScroll_), notes);
    gtk_widget_set_vexpand(notesScroll_, TRUE);
    gtk_box_pack_start(GTK_BOX(column), notesScroll_, TRUE, TRUE, 0);
    AddControl(kIdNotes, notes);
  }
  // Entry i of frames and of bars describe the same group: its frame, its status line and its
  // progress bar. The smaller window has the status lines and bars but no frames, so calls on the
  // frame ids do nothing there.
  const std::pair<int, int> frames[] = {{kIdUpperFrame, kIdStatusUpper}, {kIdLowerFrame, kIdStatusLower}};
  const int bars[] = {kIdOverallProgress, kIdFileProgress};
  for (int i = 0; i < 2; ++i) {
    GtkWidget* inner = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    GtkWidget* status = NewLabel();
    GtkWidget* bar = gtk_progress_bar_new();
    gtk_box_pack_start(GTK_BOX(inner), status, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(inner), bar, FALSE, FALSE, 0);
    AddControl(frames[i].second, status);
    AddControl(bars[i], bar);
    if (dialogId == kMainDialog) {
      GtkWidget* frame = gtk_frame_new(nullptr);
      gtk_container_add(GTK_CONTAINER(frame), inner);
      gtk_box_pack_start(GTK_BOX(column), frame, FALSE, FALSE, 0);
      AddControl(frames[i].first, frame);
    } else {
      gtk_box_pack_start(GTK_BOX(column), inner, FALSE, FALSE, 0);
    }
  }
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  GtkWidget* version = NewLabel();
  gtk_box_pack_start(GTK_BOX(row), version, TRUE, TRUE, 0);
  AddControl(kIdVersion, version);
  std::vector<int> buttons = {kIdCancel};
  if (dialogId == kMainDialog) {
    buttons.push_back(kIdPlay);
  }
  for (int id : buttons) {
    GtkWidget* button = gtk_button_new_with_label("");
    g_object_set_data(G_OBJECT(button), kIdKey, GINT_TO_POINTER(id));
    g_signal_connect(button, "clicked", G_CALLBACK(OnButton), this);
    // Packing from the end puts the first button at the outer edge, so Cancel sits there and Play
    // lies next to it on the inner side.
    gtk_box_pack_end(GTK_BOX(row), button, FALSE, FALSE, 0);
    AddControl(id, button);
  }
  gtk_box_pack_end(GTK_BOX(column), row, FALSE, FALSE, 0);
  if (dialogId == kMainDialog) {
    gtk_widget_set_sensitive(Control(kIdPlay), FALSE);
  }
  // Shows the contents but not the window itself, which stays hidden until ShowMainWindow.
  gtk_widget_show_all(column);
  return true;
}

void GtkUi::ShowMainWindow(bool visible) {
  if (window_ == nullptr) {
    return;
  }
  if (visible) {
    gtk_widget_show(window_);
    if (GtkWidget* notes = Control(kIdNotes)) {
      gtk_widget_grab_focus(notes);
    }
  } else {
    gtk_widget_hide(window_);
  }
}

void GtkUi::DestroyMainWindow() {
  if (window_ != nullptr) {
    GtkWidget* window = window_;
    // Cleared before the destroy call because that call emits "destroy" and runs OnDestroy while
    // still inside it; no code reached from there then sees a half-destroyed window.
    window_ = nullptr;
    gtk_widget_destroy(window);
  }
  // The widgets died with the window, so the borrowed pointers to them are dropped as well.
  controls_.clear();
  notesScroll_ = nullptr;
  linkTag_ = nullptr;
  quit_ = true;
}

void GtkUi::SetTitle(const std::string& text) {
  if (window_ != nullptr) {
    gtk_window_set_title(GTK_WINDOW(window_), DisplayText(text).c_str());
  }
}

void GtkUi::SetControlText(int controlId, const std::string& text) {
  GtkWidget* widget = Control(controlId);
  if (widget == nullptr) {
    return;
  }
  const std::string shown = DisplayText(text);
  if (GTK_IS_BUTTON(widget)) {
    gtk_button_set_label(GTK_BUTTON(widget), shown.c_str());
  } else if (GTK_IS_LABEL(widget)) {
    gtk_label_set_text(GTK_LABEL(widget), shown.c_str());
  } else if (GTK_IS_TEXT_VIEW(widget)) {
    // Replacing the text also drops the tags on the old text, so links have to be marked anew each
    // time.
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)), shown.c_str(), -1);
    MarkLinks();
  }
}

// Tags the web addresses in the notes. Requires the notes control to exist, which holds because
// SetControlText calls this just after filling a text view. An address ends at white space, a
// closing bracket, a double quote or the end of the text.
void GtkUi::MarkLinks() {
  GtkWidget* notes = Control(kIdNotes);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(notes));
  const std::string text = WholeText(buffer);
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (!StartsLink(text, pos) || (pos > 0 && !g_ascii_isspace(text[pos - 1]) && text[pos - 1] != '(')) {
      continue;
    }
    size_t stop = pos;
    while (stop < text.size() && !g_ascii_isspace(text[stop]) && text[stop] != ')' && text[stop] != '"') {
      ++stop;
    }
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(g_utf8_pointer_to_offset(text.c_str(), text.c_str() + pos)));
    gtk_text_buffer_get_iter_at_offset(buffer, &to, static_cast<gint>(g_utf8_pointer_to_offset(text.c_str(), text.c_str() + stop)));
    gtk_text_buffer_apply_tag(buffer, linkTag_, &from, &to);
    pos = stop;
  }
}

std::vector<std::string> GtkUi::NotesLinks() const {
  std::vector<std::string> links;
  GtkWidget* notes = Control(kIdNotes);
  if (notes == nullptr) {
    return links;
  }
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(notes));
  GtkTextIter iter;
  gtk_text_buffer_get_start_iter(buffer, &iter);
  while (gtk_text_iter_forward_to_tag_toggle(&iter, linkTag_)) {
    if (!gtk_text_iter_starts_tag(&iter, linkTag_)) {
      continue;
    }
    GtkTextIter stop = iter;
    gtk_text_iter_forward_to_tag_toggle(&stop, linkTag_);
    links.push_back(TextBetween(buffer, &iter, &stop));
    iter = stop;
  }
  return links;
}

// Accepts an offset anywhere inside a link, not just its first character, and reports the whole
// link to the events object. Returns false, with nothing reported, when there are no notes or the
// character carries no link tag.
bool GtkUi::ClickNotesLinkAt(int offset) {
  GtkWidget* notes = Control(kIdNotes);
  if (notes == nullptr || events_ == nullptr) {
    return false;
  }
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(notes));
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_offset(buffer, &iter, offset);
  if (!gtk_text_iter_has_tag(&iter, linkTag_)) {
    return false;
  }
  GtkTextIter start = iter;
  GtkTextIter stop = iter;
  // Searching backward skips a toggle at the iterator itself, so a start that already stands on
  // the link's first character must stay where it is.
  if (!gtk_text_iter_starts_tag(&start, linkTag_)) {
    gtk_text_iter_backward_to_tag_toggle(&start, linkTag_);
  }
  gtk_text_iter_forward_to_tag_toggle(&stop, linkTag_);
  // Passes on at most 1023 bytes; a link of 1500 bytes arrives as its first 1023.
  events_->OnLinkClicked(TextBetween(buffer, &start, &stop).substr(0, 1023));
  return true;
}

gboolean GtkUi::OnNotesRelease(GtkWidget* view, GdkEventButton* event, gpointer self) {
  if (event->button != 1) {
    return FALSE;
  }
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  GtkTextIter selectionStart;
  GtkTextIter selectionEnd;
  // A selection means the user dragged to mark text, so releasing the button over a link does not
  // open it.
  if (gtk_text_buffer_get_selection_bounds(buffer, &selectionStart, &selectionEnd)) {
    return FALSE;
  }
  gint x = 0;
  gint y = 0;
  // The event is in widget coordinates, while the text lookup wants buffer coordinates, which also
  // take account of how far the notes are scrolled.
  gtk_text_view_window_to_buffer_coords(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_WIDGET, static_cast<gint>(event->x),
                                        static_cast<gint>(event->y), &x, &y);
  GtkTextIter iter;
  if (gtk_text_view_get_iter_at_location(GTK_TEXT_VIEW(view), &iter, x, y)) {
    static_cast<GtkUi*>(self)->ClickNotesLinkAt(gtk_text_iter_get_offset(&iter));
  }
  // FALSE lets the text view go on with its own handling of the release, even after a link was
  // followed.
  return FALSE;
}

gboolean GtkUi::OnNotesMotion(GtkWidget* view, GdkEventMotion* event, gpointer self) {
  auto* ui = static_cast<GtkUi*>(self);
  gint x = 0;
  gint y = 0;
  gtk_text_view_window_to_buffer_coords(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_WIDGET, static_cast<gint>(event->x),
                                        static_cast<gint>(event->y), &x, &y);
  GtkTextIter iter;
  // Past the end of a line there is no character under the pointer, so the lookup fails and the
  // text cursor is kept.
  const bool overLink = gtk_text_view_get_iter_at_location(GTK_TEXT_VIEW(view), &iter, x, y) &&
                        gtk_text_iter_has_tag(&iter, ui->linkTag_);
  GdkWindow* window = gtk_text_view_get_window(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_TEXT);
  GdkCursor* cursor = gdk_cursor_new_from_name(gtk_widget_get_display(view), overLink ? "pointer" : "text");
  gdk_window_set_cursor(window, cursor);
  if (cursor != nullptr) {
    g_object_unref(cursor);
  }
  return FALSE;
}

void GtkUi::SetProgress(int controlId, int percent) {
  GtkWidget* widget = Control(controlId);
  if (widget != nullptr && GTK_IS_PROGRESS_BAR(widget)) {
    // GTK takes a fraction from 0 to 1, so out-of-range values are pulled in first: -5 becomes 0.0
    // and 250 becomes 1.0.
    const int clamped = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(widget), clamped / 100.0);
  }
}

void GtkUi::EnableControl(int controlId, bool enabled) {
  if (GtkWidget* widget = Control(controlId)) {
    gtk_widget_set_sensitive(widget, enabled);
  }
}

void GtkUi::ShowControl(int controlId, bool visible) {
  if (GtkWidget* widget = Control(controlId)) {
    gtk_widget_set_visible(widget, visible);
  }
}

void GtkUi::SetDefaultButton(int controlId) {
  GtkWidget* widget = Control(controlId);
  if (widget != nullptr && window_ != nullptr) {
    // GTK refuses a default widget that lacks this flag, so it has to be set first.
    gtk_widget_set_can_default(widget, TRUE);
    gtk_window_set_default(GTK_WINDOW(window_), widget);
  }
}

void GtkUi::FocusControl(int controlId) {
  if (GtkWidget* widget = Control(controlId)) {
    gtk_widget_grab_focus(widget);
  }
}

void GtkUi::StretchNotesToPlay() {
  if (notesScroll_ != nullptr) {
    gtk_widget_set_vexpand(notesScroll_, TRUE);
    gtk_widget_set_margin_bottom(notesScroll_, 5);
  }
}

std::string GtkUi::Title() const {
  const char* title = window_ != nullptr ? gtk_window_get_title(GTK_WINDOW(window_)) : nullptr;
  return title != nullptr ? title : "";
}

std::string GtkUi::ControlText(int controlId) const {
  GtkWidget* widget = Control(controlId);
  if (widget == nullptr) {
    return {};
  }
  if (GTK_IS_BUTTON(widget)) {
    const char* label = gtk_button_get_label(GTK_BUTTON(widget));
    return label != nullptr ? label : "";
  }
  if (GTK_IS_LABEL(widget)) {
    return gtk_label_get_text(GTK_LABEL(widget));
  }
  if (GTK_IS_TEXT_VIEW(widget)) {
    return WholeText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)));
  }
  return {};
}

int GtkUi::Progress(int controlId) const {
  GtkWidget* widget = Control(controlId);
  if (widget == nullptr || !GTK_IS_PROGRESS_BAR(widget)) {
    return 0;
  }
  // Rounds because the fraction is a double: 29 is stored as 0.29, and 0.29 * 100 comes out just
  // under 29, which a plain cast would turn into 28.
  return static_cast<int>(std::lround(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(widget)) * 100.0));
}

bool GtkUi::IsControlEnabled(int controlId) const {
  GtkWidget* widget = Control(controlId);
  // Reads the control's own flag, not the state it gets from its parents.
  return widget != nullptr && gtk_widget_get_sensitive(widget);
}

bool GtkUi::IsControlVisible(int controlId) const {
  GtkWidget* widget = Control(controlId);
  // Also the control's own flag: it can be true while the main window is still hidden.
  return widget != nullptr && gtk_widget_get_visible(widget);
}

bool GtkUi::IsMainWindowVisible() const { return window_ != nullptr && gtk_widget_get_visible(window_); }

// Handles at most one event and does not wait for one, so the caller can do other work on kIdle.
PumpResult GtkUi::PumpMessage() {
  if (quit_) {
    return PumpResult::kQuit;
  }
  if (!gtk_events_pending()) {
    return PumpResult::kIdle;
  }
  gtk_main_iteration_do(FALSE);
  // Checked again because the event just handled may have destroyed the window.
  return quit_ ? PumpResult::kQuit : PumpResult::kHandled;
}

// Blocks in a nested GTK loop until the box is answered. Closing the box or pressing Escape gives
// a response other than OK and so counts as Cancel, also for a box that has just an OK button.
BoxAnswer GtkUi::MessageBox(const std::string& text, const std::string& caption, BoxKind kind) {
  GtkWidget* box = gtk_message_dialog_new(window_ != nullptr ? GTK_WINDOW(window_) : nullptr, GTK_DIALOG_MODAL,
                                          GTK_MESSAGE_WARNING,
                                          kind == BoxKind::kOkCancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s",
                                          DisplayText(text).c_str());
  gtk_window_set_title(GTK_WINDOW(box), DisplayText(caption).c_str());
  const gint response = gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  return response == GTK_RESPONSE_OK ? BoxAnswer::kOk : BoxAnswer::kCancel;
}

int GtkUi::RunDialog(int dialogId, DialogProc& proc) {
  GtkDialogHost dialog(dialogId, window_ != nullptr ? GTK_WINDOW(window_) : nullptr, proc);
  return dialog.Run();
}

void GtkUi::OnDestroy(GtkWidget*, gpointer self) {
  auto* ui = static_cast<GtkUi*>(self);
  ui->window_ = nullptr;
  // Covers a window destroyed by GTK as well as by DestroyMainWindow; later calls by id then find
  // nothing instead of dead widgets.
  ui->controls_.clear();
  ui->quit_ = true;
}

gboolean GtkUi::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* ui = static_cast<GtkUi*>(self);
  if (ui->events_ != nullptr) {
    ui->events_->OnClose();
  }
  // TRUE keeps GTK from destroying the window by itself; whether it closes is up to the OnClose
  // handler.
  return TRUE;
}

void GtkUi::OnButton(GtkButton* button, gpointer self) {
  auto* ui = static_cast<GtkUi*>(self);
  if (ui->events_ != nullptr) {
    ui->events_->OnCommand(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), kIdKey)));
  }
}

}  // namespace updater
