#pragma once

#include "platform/dialog/dialog_canvas.h"
#include "platform/dialog/dialog_font.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

// Window messages that a dialog's window procedure receives.
enum DialogMessage : unsigned {
    kWmClose = 0x0010,   // the caption's close box; no parameter
    kWmChar = 0x0102,    // a typed character; parameter: the character (Latin-1)
    kWmCommand = 0x0111, // a button was clicked; parameter: the button id
};

// True when a person can see a window: SDL's video starts with a real
// display driver (not "dummy" or "offscreen").
bool DialogDisplayAvailable();

// A small window of static texts and push buttons with a message loop of its
// own, drawn in software through SDL. Controls sit at fixed client
// coordinates.
class DialogWindow {
public:
    using Procedure = std::function<void(DialogWindow& window, unsigned message, std::uintptr_t parameter)>;

    DialogWindow();
    ~DialogWindow();

    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Creates the window hidden, centred, with a caption and a sizing border,
    // of the given outer size; false when SDL's video cannot start. Video
    // started here stops when the object is destroyed.
    bool Create(const char* title, int outerWidth, int outerHeight, Procedure procedure);

    // Controls draw with fonts that the caller keeps alive.
    void AddText(int x, int y, const std::string& text, const DialogFont* font);
    void AddButton(int id, int x, int y, int width, int height, const std::string& label,
                   const DialogFont* font);
    void EnableButton(int id, bool enabled);
    bool IsButtonEnabled(int id) const;

    // Shows the window without taking activation.
    void Show();
    // Takes this window's events until the window is destroyed; events of
    // other windows wait in the queue.
    void RunMessageLoop();
    void Destroy();
    bool IsDestroyed() const { return window_ == nullptr; }

    // The window's SDL id, for posting events to it.
    std::uint32_t WindowId() const;

    // Draws the client area at the given size.
    void Paint(DialogCanvas& canvas) const;

    // Input in client coordinates, as the event loop passes it on.
    void OnMouseDown(int x, int y);
    void OnMouseUp(int x, int y);

    static constexpr std::uint32_t kButtonFace = 0xFFF0F0F0u;

private:
    struct Text {
        int x, y;
        std::string text;
        const DialogFont* font;
    };
    struct Button {
        int id, x, y, width, height;
        std::string label;
        const DialogFont* font;
        bool enabled;
    };

    Button* ButtonAt(int x, int y);
    void Send(unsigned message, std::uintptr_t parameter);
    void Present();
    void HandleEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    bool startedVideo_ = false;
    Procedure procedure_;
    std::vector<Text> texts_;
    std::vector<Button> buttons_;
    int pressedButton_ = -1;
};
