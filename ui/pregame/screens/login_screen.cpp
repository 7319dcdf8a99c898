/*
 * Runs the splash and login screen as one object in the live owner's login holder, which the free
 * functions look up on each call and answer with 0 or an empty value when it is absent. Build
 * loads the pictures and both windows, and the mode then decides whether mouse and keys reach the
 * login window. Clicks are only noted by the window; Update ticks the stage, turns the noted click
 * into a result or a toggle, and draws. Typed text lives in the screen's strings and is copied to
 * the stage's text bindings after each accepted key.
 */
#include "ui/pregame/screens/login_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/crt_rand.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/pregame/frame/pregame_stage.h"
#include "ui/pregame/frame/screen_picture.h"
#include "ui/pregame/frame/pregame_input.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "util/string_table.h"

namespace {

constexpr std::size_t kLoadingTextLines = 32;
constexpr int kLoginButton = 1001;
constexpr int kQuitButton = 1002;
constexpr int kSaveCheckBox = 1005;
constexpr int kFocusCount = 5;

// The Tab order, starting at 0 and without gaps, because AdvanceFocus steps through it modulo
// kFocusCount.
enum Focus : int { kFocusAccount = 0, kFocusPassword, kFocusLogin, kFocusQuit, kFocusSave };

class LoginWindow : public UIWindow {
public:
    LoginWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) {
        SetCheck(true);
        SetPosition({340, 450});
    }
    // Only notes which button was clicked; the screen collects it in its next Update. A second
    // click before that replaces the first.
    void OnControlClick(UIControl* control) override {
        switch (control->GetControlId()) {
            case kLoginButton: pressed = 1; break;
            case kQuitButton: pressed = 2; break;
            case kSaveCheckBox: pressed = 3; break;
            default: UIWindow::OnControlClick(control);
        }
    }
    // Does nothing when the window has no such control or it is not a button.
    void SetCheck(bool on) {
        if (auto* box = dynamic_cast<ButtonBase*>(FindControlById(kSaveCheckBox))) box->SetPressed(on);
    }
    // Reads and clears in one step, so a click is acted on once.
    int TakePressed() { return std::exchange(pressed, 0); }

private:
    int pressed = 0;
};

class SplashWindow : public UIWindow {
public:
    SplashWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) { SetPosition({0, 0}); }
};

// Picks one of three splash pictures at random, remainder 0 falling to the default case; a missing
// expansion has one fixed picture and draws no random number.
const char* SplashPicture(bool expansionMissing) {
    if (expansionMissing) return "data/title.tga";
    switch (CrtRand() % 3) {
        case 1: return "archive://pregame/pregame.mpk:splash02.tga";
        case 2: return "archive://pregame/pregame.mpk:splash03.tga";
        default: return "archive://pregame/pregame.mpk:splash.tga";
    }
}

class LoginScreen : public PregameScreen {
public:
    LoginScreen()
        : stage({-0.25f, 0.25f, 0.1875f, -0.1875f, 1.0f, 1000.0f}) {}

    // Null texts count as empty, and longer ones are cut to kLoginFieldLength. Either window may
    // fail to build, which ends the build early and leaves its pointer null; the other methods
    // check for that, so the splash can still be drawn without a login window.
    void Build(const char* version, const char* accountText, const char* passwordText, int saveinfo) {
        versionText = version != nullptr ? version : "";
        account = std::string(accountText != nullptr ? accountText : "").substr(0, kLoginFieldLength);
        password = std::string(passwordText != nullptr ? passwordText : "").substr(0, kLoginFieldLength);
        saveFlag = saveinfo != 0;
        const int width = stage.GetScreenWidth();
        const int height = stage.GetScreenHeight();
        // The height stands before the width here, as the rectangle runs top, left, bottom, right.
        splash = ScreenPicture::Load(SplashPicture(PregameExpansionMissing()), {0, 0, height, width});
        bar = LoadingBar("data/SplashLoadbar1.tga", "data/SplashLoadbar2.tga", width, height);
        if (!BuildPregameWindow(stage, "splash", "m_splashWindow", splashWindow)) return;
        stage.Bindings().SetText("loading_text", "");
        if (!versionText.empty()) {
            // The version becomes the first loading line, so it also counts towards the 32 and is
            // the first to drop out.
            AddLoadingLine((std::string(GetGameText(" Loading ", 507)) + "v. " + versionText).c_str());
        }
        if (!BuildPregameWindow(stage, "login", "m_loginWindow", loginWindow)) return;
        loginWindow->SetCheck(saveFlag);
        stage.Bindings().SetText("password_text", std::string(password.size(), '*'));
        // Focus starts at -1, so this first step lands on the account field and shows both texts.
        AdvanceFocus();
    }

    // Handles input before drawing, so a toggled check box shows in the same frame. The result is
    // not cleared: once it is 1 or -1, every later call returns it until another button or Enter
    // changes it.
    int Update(int percent) {
        stage.Tick({splashWindow.get(), loginWindow.get()});
        if (loginWindow) {
            switch (loginWindow->TakePressed()) {
                case 1: result = 1; break;
                case 2: result = -1; break;
                case 3: ToggleSave(); break;
                default: break;
            }
        }
        Draw(percent);
        return result;
    }

    // Keys count only while the fields are active. Tab moves the focus, Enter finishes, Backspace
    // and printable characters edit the focused field, and a space toggles the save box when that
    // has the focus. Other keys return before the redraw.
    void KeyChar(int c) {
        if (mode != kLoginModeFields) return;
        const bool field = focus == kFocusAccount || focus == kFocusPassword;
        // This names the password for every focus but the account, so the editing branches below
        // also test field.
        std::string& text = focus == kFocusAccount ? account : password;
        if (c == '\t') {
            AdvanceFocus();
        } else if (c == '\r') {
            // Enter logs in from any focus except the quit button, including from within a text
            // field.
            result = focus == kFocusQuit ? -1 : 1;
        } else if (c == '\b' && field) {
            if (!text.empty()) text.pop_back();
        } else if (c == ' ' && focus == kFocusSave) {
            ToggleSave();
        } else if (c >= 32 && c <= 126 && field) {
            // Only printable ASCII is taken; at 32 characters further ones are dropped.
            if (static_cast<int>(text.size()) < kLoginFieldLength) text.push_back(static_cast<char>(c));
        } else {
            return;
        }
        DrawFields();
    }

    // Sends the event to the login window only in fields mode, otherwise to the splash window, so
    // the login buttons cannot be clicked before they are drawn.
    void Mouse(int x, int y, int kind) {
        UIWindowBase* target = mode == kLoginModeFields && loginWindow ? static_cast<UIWindowBase*>(loginWindow.get())
                                                                      : splashWindow.get();
        if (target == nullptr) return;
        ForwardMouse(*target, x, y, kind, false);
    }

    // Keeps a sliding window of lines and rebuilds the whole bound text each time: the 33rd line
    // pushes out the first. A null text adds an empty line.
    void AddLoadingLine(const char* text) {
        if (lines.size() == kLoadingTextLines) lines.erase(lines.begin());
        lines.emplace_back(text != nullptr ? text : "");
        std::string shown;
        for (const std::string& line : lines) shown += (shown.empty() ? "" : "\n") + line;
        stage.Bindings().SetText("loading_text", shown);
    }

    const std::string& LoadingText() { return stage.Bindings().Text("loading_text"); }

    int mode = kLoginModeSplash;
    int result = 0;
    bool saveFlag = true;
    std::string account;
    std::string password;

private:
    void ToggleSave() {
        saveFlag = !saveFlag;
        if (loginWindow) loginWindow->SetCheck(saveFlag);
    }

    // Wraps from the save box back to the account: (4 + 1) % 5 = 0.
    void AdvanceFocus() {
        focus = (focus + 1) % kFocusCount;
        DrawFields();
    }

    // The focused field ends in "<" as its cursor and turns yellow, since its blue part is 0. The
    // password is bound only as asterisks: "abc" with the focus shows as "***<".
    void DrawFields() {
        PregameTextBindings& bindings = stage.Bindings();
        const bool onAccount = focus == kFocusAccount;
        const bool onPassword = focus == kFocusPassword;
        bindings.SetText("username_text", account + (onAccount ? "<" : ""));
        bindings.SetText("password_text", std::string(password.size(), '*') + (onPassword ? "<" : ""));
        bindings.SetColor("username_color", 1.0f, 1.0f, onAccount ? 0.0f : 1.0f, 1.0f);
        bindings.SetColor("password_color", 1.0f, 1.0f, onPassword ? 0.0f : 1.0f, 1.0f);
    }

    // Draws from back to front: picture, splash window, bar, login window. When the frame cannot
    // begin, nothing is drawn and EndFrame is not called.
    void Draw(int percent) {
        if (!stage.BeginFrame(false)) return;
        if (splash) splash->Draw(stage.Overlay());
        if (splashWindow) splashWindow->Draw(stage.Overlay());
        if (percent >= 0) bar.Draw(stage.Overlay(), percent);
        if (mode == kLoginModeFields && loginWindow) loginWindow->Draw(stage.Overlay());
        stage.EndFrame();
    }

    // Declared before the windows and pictures, so it is destroyed after them.
    PregameStage stage;
    std::unique_ptr<SplashWindow> splashWindow;
    std::unique_ptr<LoginWindow> loginWindow;
    std::unique_ptr<ScreenPicture> splash;
    LoadingBar bar;
    std::string versionText;
    std::vector<std::string> lines;
    int focus = -1;
};

// Looked up afresh on each use, since the owner or its screen can go away between calls.
LoginScreen* Screen() { return LivePregameScreen<LoginScreen>(&PregameScreens::login); }

}  // namespace

// Any earlier screen is replaced by a new one, so its typed text, mode and loading lines are lost.
// Returns 1 even when a window failed to build.
int Pregame_CreateLoginScreen(const char* version, const char* account, const char* password, int saveinfo) {
    LoginScreen* screen = MakeLivePregameScreen<LoginScreen>(&PregameScreens::login);
    if (screen == nullptr) return 0;
    screen->Build(version, account, password, saveinfo);
    return 1;
}

// The lookup must come before the free, or it would always report that no screen existed.
int Pregame_DestroyLoginScreen() {
    const bool existed = Screen() != nullptr;
    FreeLivePregameScreen(&PregameScreens::login);
    return existed ? 1 : 0;
}

int Pregame_UpdateLoginScreen(int percent) { return Screen() ? Screen()->Update(percent) : 0; }

int Pregame_LoginMouseEvent(int x, int y, int kind) {
    if (!Screen()) return 0;
    Screen()->Mouse(x, y, kind);
    return 1;
}

// Changing the mode is enough: the next frame draws the login window, and keys and mouse then go
// to it.
int Pregame_ActivateLoginFields() {
    if (!Screen()) return 0;
    Screen()->mode = kLoginModeFields;
    return 1;
}

int Pregame_CloseLoginScreen() {
    if (!Screen()) return 0;
    Screen()->mode = kLoginModeClosing;
    return 1;
}

int Pregame_SetLoadingText(const char* text) {
    if (!Screen()) return 0;
    Screen()->AddLoadingLine(text);
    return 1;
}

// Copies what fits and always terminates: a size of 10 takes at most 9 characters. Nothing is
// written when an argument is refused.
int Pregame_GetLoginFields(char* account, int accountSize, char* password, int passwordSize) {
    if (!Screen() || account == nullptr || password == nullptr || accountSize <= 0 || passwordSize <= 0) return 0;
    std::snprintf(account, static_cast<std::size_t>(accountSize), "%s", Screen()->account.c_str());
    std::snprintf(password, static_cast<std::size_t>(passwordSize), "%s", Screen()->password.c_str());
    return 1;
}

int Pregame_GetSaveInfo() { return Screen() && Screen()->saveFlag ? 1 : 0; }

// Returns 1 whenever the screen exists, even for a character it ignores.
int Pregame_LoginKeyChar(int character) {
    if (!Screen()) return 0;
    Screen()->KeyChar(character);
    return 1;
}

// 0 means no screen, as none of the mode values is 0.
int Pregame_GetLoginMode() { return Screen() ? Screen()->mode : 0; }

std::string Pregame_LoadingText() { return Screen() ? Screen()->LoadingText() : std::string(); }
