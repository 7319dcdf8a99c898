/*
 * Declares a GTK version of UpdaterUi that owns one main window at a time and is polled through
 * PumpMessage instead of running GTK's main loop. An instance comes from Create, after which
 * CreateMainWindow has to run before the control methods have anything to act on. The signal
 * handlers are static because GTK calls them as plain C functions; each gets the object back
 * through its self pointer.
 */
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "updater/ui/updater_ui.h"

namespace updater {

// The updater's windows drawn with GTK 3.
class GtkUi : public UpdaterUi {
 public:
  // Null when GTK cannot reach a display.
  static std::unique_ptr<GtkUi> Create(int& argc, char**& argv);
  ~GtkUi() override;

  bool CreateMainWindow(int dialogId, MainWindowEvents& events) override;
  void ShowMainWindow(bool visible) override;
  void DestroyMainWindow() override;
  void SetTitle(const std::string& text) override;
  void SetControlText(int controlId, const std::string& text) override;
  void SetProgress(int controlId, int percent) override;
  void EnableControl(int controlId, bool enabled) override;
  void ShowControl(int controlId, bool visible) override;
  void SetDefaultButton(int controlId) override;
  void FocusControl(int controlId) override;
  void StretchNotesToPlay() override;
  std::string Title() const override;
  std::string ControlText(int controlId) const override;
  int Progress(int controlId) const override;
  bool IsControlEnabled(int controlId) const override;
  bool IsControlVisible(int controlId) const override;
  bool IsMainWindowVisible() const override;
  PumpResult PumpMessage() override;
  BoxAnswer MessageBox(const std::string& text, const std::string& caption, BoxKind kind) override;
  int RunDialog(int dialogId, DialogProc& proc) override;

  // The web links found in the notes text, in order.
  std::vector<std::string> NotesLinks() const;
  // Acts as a click on the link that starts at character offset of the notes.
  bool ClickNotesLinkAt(int offset);

 private:
  // Private so that instances come from Create, which has then initialised GTK.
  GtkUi() = default;
  GtkWidget* Control(int controlId) const;
  void AddControl(int controlId, GtkWidget* widget) { controls_[controlId] = widget; }
  void MarkLinks();
  static void OnDestroy(GtkWidget*, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void OnButton(GtkButton* button, gpointer self);
  static gboolean OnNotesRelease(GtkWidget* view, GdkEventButton* event, gpointer self);
  static gboolean OnNotesMotion(GtkWidget* view, GdkEventMotion* event, gpointer self);

  GtkWidget* window_ = nullptr;
  // Set for the kMainDialog layout; null in the smaller window, which has no notes.
  GtkWidget* notesScroll_ = nullptr;
  GtkTextTag* linkTag_ = nullptr;
  // Borrowed from the CreateMainWindow caller; it must stay alive as long as the window can send
  // events.
  MainWindowEvents* events_ = nullptr;
  // Borrowed pointers: the widgets belong to the window, so the map is emptied when that goes.
  std::map<int, GtkWidget*> controls_;
  // True once the main window is destroyed, until CreateMainWindow builds another.
  bool quit_ = false;
};

}  // namespace updater
