#pragma once

#include <gtk/gtk.h>

#include <map>
#include <string>

#include "updater/ui/updater_ui.h"

namespace updater {

// A modal dialog of the updater drawn with GTK, driven by its procedure.
class GtkDialogHost : public DialogHost {
 public:
  GtkDialogHost(int dialogId, GtkWindow* parent, DialogProc& proc);
  ~GtkDialogHost() override;

  // Shows the dialog and runs its events until it ends; returns its result.
  int Run();

  void SetTitle(const std::string& text) override;
  std::string Title() const override;
  void SetControlText(int controlId, const std::string& text) override;
  bool IsChecked(int controlId) const override;
  void MakeHyperlink(int controlId) override;
  void StartTimer(unsigned milliseconds) override;
  void StopTimer() override;
  void Show(bool visible) override;
  void End(int result) override;

 private:
  GtkWidget* AddButton(GtkWidget* box, int controlId);
  GtkWidget* AddLabel(GtkWidget* box, int controlId);
  static void OnButton(GtkButton* button, gpointer self);
  static gboolean OnTimer(gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);

  DialogProc& proc_;
  GtkWidget* window_ = nullptr;
  std::map<int, GtkWidget*> controls_;
  std::map<int, GtkWidget*> linkBoxes_;
  guint timer_ = 0;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace updater
