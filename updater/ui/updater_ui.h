#pragma once

#include <string>

namespace updater {

enum class BoxKind { kWarning, kOkCancel };
enum class BoxAnswer { kOk, kCancel };

// What one turn of the message queue did.
enum class PumpResult { kIdle, kHandled, kQuit };

class DialogHost;

// The procedure of a modal dialog: the updater's logic behind the dialog,
// independent of how the dialog is drawn.
class DialogProc {
 public:
  virtual ~DialogProc() = default;
  virtual void OnInit(DialogHost& dialog) = 0;
  virtual void OnCommand(DialogHost& dialog, int controlId) = 0;
  virtual void OnTimer(DialogHost& dialog) = 0;
};

// What a dialog procedure can do to its dialog.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void SetTitle(const std::string& text) = 0;
  virtual std::string Title() const = 0;
  virtual void SetControlText(int controlId, const std::string& text) = 0;
  virtual bool IsChecked(int controlId) const = 0;
  // Turns a static text into a web link that reports clicks as a command of
  // its control id.
  virtual void MakeHyperlink(int controlId) = 0;
  virtual void StartTimer(unsigned milliseconds) = 0;
  virtual void StopTimer() = 0;
  virtual void Show(bool visible) = 0;
  virtual void End(int result) = 0;
};

// Events of the main window, handled by the updater.
class MainWindowEvents {
 public:
  virtual ~MainWindowEvents() = default;
  virtual void OnCommand(int controlId) = 0;
  virtual void OnLinkClicked(const std::string& linkText) = 0;
  virtual void OnClose() = 0;
};

// The updater's windows: the modeless main dialog, modal dialogs and message
// boxes. Implemented with GTK on a desktop and by a headless driver.
class UpdaterUi {
 public:
  virtual ~UpdaterUi() = default;

  // Main dialog: kMainDialog, or kPrepatchMainDialog without Play, notes and
  // frames. Created hidden.
  virtual bool CreateMainWindow(int dialogId, MainWindowEvents& events) = 0;
  virtual void ShowMainWindow(bool visible) = 0;
  // Destroys the main window; the next pump reports kQuit.
  virtual void DestroyMainWindow() = 0;

  virtual void SetTitle(const std::string& text) = 0;
  virtual void SetControlText(int controlId, const std::string& text) = 0;
  virtual void SetProgress(int controlId, int percent) = 0;
  virtual void EnableControl(int controlId, bool enabled) = 0;
  virtual void ShowControl(int controlId, bool visible) = 0;
  virtual void SetDefaultButton(int controlId) = 0;
  virtual void FocusControl(int controlId) = 0;
  // Stretches the notes box down to 5 pixels above the Play button.
  virtual void StretchNotesToPlay() = 0;

  virtual std::string Title() const = 0;
  virtual std::string ControlText(int controlId) const = 0;
  virtual int Progress(int controlId) const = 0;
  virtual bool IsControlEnabled(int controlId) const = 0;
  virtual bool IsControlVisible(int controlId) const = 0;
  virtual bool IsMainWindowVisible() const = 0;

  // Handles at most one waiting event; kIdle when none was waiting.
  virtual PumpResult PumpMessage() = 0;

  virtual BoxAnswer MessageBox(const std::string& text, const std::string& caption, BoxKind kind) = 0;
  virtual int RunDialog(int dialogId, DialogProc& proc) = 0;
};

}  // namespace updater
