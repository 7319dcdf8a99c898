/*
 * Shows small SDL windows of text and push buttons, painted in software and driven by a message
 * procedure. After Create, texts and buttons are added, Show paints them, and RunMessageLoop
 * blocks while it feeds the window's events to HandleEvent. That turns them into messages for the
 * procedure, and the loop ends once the window is destroyed. Present paints into a fresh
 * DialogCanvas and copies it to the window, while pressedButton_ links the mouse handlers to the
 * pressed look in Paint.
 */
#include "platform/dialog/dialog_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace {

constexpr std::uint32_t kTextColour = 0xFF000000u;
constexpr std::uint32_t kGreyedText = 0xFFA0A0A0u;
constexpr std::uint32_t kHighlight = 0xFFFFFFFFu;
constexpr std::uint32_t kShadow = 0xFFA0A0A0u;
constexpr std::uint32_t kDarkShadow = 0xFF696969u;

bool IsInvisibleDriver(const char* name)
{
    // A null name does not count as invisible, so an unset SDL_VIDEODRIVER leaves the answer to
    // the driver SDL picks.
    return name != nullptr && (strcasecmp(name, "dummy") == 0 || strcasecmp(name, "offscreen") == 0);
}

} // namespace

bool DialogDisplayAvailable()
{
    if (IsInvisibleDriver(std::getenv("SDL_VIDEODRIVER")))
        return false;
    // Video is started only for this test if it is not yet running, and then stopped again; the
    // driver's name has to be read in between.
    bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    bool visible = !IsInvisibleDriver(SDL_GetCurrentVideoDriver());
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return visible;
}

DialogWindow::DialogWindow() = default;

DialogWindow::~DialogWindow()
{
    // The window must go while the video subsystem that made it is still running.
    Destroy();
    if (startedVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DialogWindow::Create(const char* title, int outerWidth, int outerHeight, Procedure procedure)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        // Marks the subsystem as this object's to stop; video that was already running is left
        // alone by the destructor.
        startedVideo_ = true;
    }
    // Shown without taking activation; the program's own windows keep the
    // hint as it was.
    const char* activation = SDL_GetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN);
    // Copied because setting the hint below can free the string that SDL_GetHint returned.
    std::string previous = activation != nullptr ? activation : "";
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, outerWidth,
                               outerHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (activation != nullptr)
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, previous.c_str());
    else
        SDL_ResetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN);
    if (window_ == nullptr) {
        Destroy();
        return false;
    }
    // The size asked for is the outer one, borders and caption included.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        // For an outer size of 400 by 300 with side borders of 4, a caption of 30 and a bottom
        // border of 4, the inside becomes 392 by 266. It never drops below 1 by 1.
        SDL_SetWindowSize(window_, std::max(outerWidth - left - right, 1),
                          std::max(outerHeight - top - bottom, 1));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    procedure_ = std::move(procedure);
    return true;
}

void DialogWindow::AddText(int x, int y, const std::string& text, const DialogFont* font)
{
    // Only the pointer to the font is kept, so the font must outlive every later paint.
    texts_.push_back(Text{x, y, text, font});
}

void DialogWindow::AddButton(int id, int x, int y, int width, int height, const std::string& label,
                             const DialogFont* font)
{
    buttons_.push_back(Button{id, x, y, width, height, label, font, true});
}

void DialogWindow::EnableButton(int id, bool enabled)
{
    // The change is not painted here; it shows at the next Present.
    for (Button& button : buttons_) {
        if (button.id == id)
            button.enabled = enabled;
    }
}

bool DialogWindow::IsButtonEnabled(int id) const
{
    for (const Button& button : buttons_) {
        if (button.id == id)
            return button.enabled;
    }
    return false;
}

std::uint32_t DialogWindow::WindowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

void DialogWindow::Show()
{
    if (window_ == nullptr)
        return;
    SDL_ShowWindow(window_);
    Present();
}

void DialogWindow::Destroy()
{
    // Can be called repeatedly. The null window_ is what ends RunMessageLoop and turns later Show
    // and Present calls into no-ops.
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void DialogWindow::Send(unsigned message, std::uintptr_t parameter)
{
    // The procedure receives the window and may destroy it during this call, so code that runs
    // after a Send must check window_ again.
    if (procedure_)
        procedure_(*this, message, parameter);
}

DialogWindow::Button* DialogWindow::ButtonAt(int x, int y)
{
    for (Button& button : buttons_) {
        // The right and bottom edges are exclusive: a button at x 10 with width 75 covers 10 to
        // 84. Where buttons overlap, the one added first wins.
        if (x >= button.x && x < button.x + button.width && y >= button.y && y < button.y + button.height)
            return &button;
    }
    return nullptr;
}

void DialogWindow::OnMouseDown(int x, int y)
{
    Button* button = ButtonAt(x, y);
    // -1 stands for no pressed button, so no button may use it as its id.
    pressedButton_ = button != nullptr && button->enabled ? button->id : -1;
}

void DialogWindow::OnMouseUp(int x, int y)
{
    // A click is a press and a release on the same enabled button.
    Button* button = ButtonAt(x, y);
    int pressed = pressedButton_;
    // Cleared before the message goes out, so a repaint from within the procedure shows the button
    // released. A release elsewhere cancels the press.
    pressedButton_ = -1;
    if (button != nullptr && button->enabled && button->id == pressed)
        Send(kWmCommand, static_cast<std::uintptr_t>(button->id));
}

void DialogWindow::Paint(DialogCanvas& canvas) const
{
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), kButtonFace);
    for (const Text& text : texts_) {
        if (text.font != nullptr)
            text.font->DrawText(canvas, text.x, text.y, text.text, kTextColour);
    }
    for (const Button& button : buttons_) {
        int x = button.x, y = button.y, w = button.width, h = button.height;
        bool down = button.id == pressedButton_;
        // Each fill leaves a one-pixel edge of the one before. On a 75 by 23 button, column 0 and
        // row 0 keep the first colour, column 74 and row 22 the second, column 73 and row 21 the
        // third. Swapping the colours makes the button look sunken.
        canvas.FillRect(x, y, w, h, down ? kShadow : kHighlight);
        canvas.FillRect(x + 1, y + 1, w - 1, h - 1, down ? kHighlight : kDarkShadow);
        canvas.FillRect(x + 1, y + 1, w - 2, h - 2, down ? kButtonFace : kShadow);
        canvas.FillRect(x + 1, y + 1, w - 3, h - 3, kButtonFace);
        if (button.font != nullptr) {
            // Centres the label: 40 pixels of text in a width of 75 start 17 pixels in.
            int textX = x + (w - button.font->TextWidth(button.label)) / 2;
            int textY = y + (h - button.font->LineHeight()) / 2;
            button.font->DrawText(canvas, textX, textY, button.label,
                                  button.enabled ? kTextColour : kGreyedText);
        }
    }
}

void DialogWindow::Present()
{
    // HandleEvent calls this after mouse messages, when the procedure may already have destroyed
    // the window.
    if (window_ == nullptr)
        return;
    // Fetched anew each time, since resizing the window invalidates its earlier surface.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr)
        return;
    DialogCanvas canvas(target->w, target->h);
    Paint(canvas);
    // This surface borrows the canvas's pixels without copying them, so it must be freed before
    // the canvas goes out of scope.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        canvas.Pixels(), canvas.Width(), canvas.Height(), 32, canvas.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source != nullptr) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(window_);
}

void DialogWindow::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // Closing only sends a message; the window stays until something calls Destroy.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            Send(kWmClose, 0);
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Present();
        break;
    case SDL_TEXTINPUT:
        // One character message for each Latin-1 character typed.
        for (const char* c = event.text.text; *c != '\0'; ++c) {
            auto byte = static_cast<unsigned char>(*c);
            // SDL delivers UTF-8, where bytes from 0x80 up belong to longer sequences; those are
            // passed over.
            if (byte < 0x80)
                Send(kWmChar, byte);
            // Once the procedure has destroyed the window, the rest of the typed text is dropped.
            if (window_ == nullptr)
                break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            OnMouseDown(event.button.x, event.button.y);
            Present();
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            OnMouseUp(event.button.x, event.button.y);
            Present();
        }
        break;
    default:
        break;
    }
}

namespace {

// The window an event belongs to; 0 for events of no window.
std::uint32_t EventWindowId(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    // Events such as SDL_QUIT end up here. No window has the id 0, so the message loop sets them
    // aside.
    default:
        return 0;
    }
}

} // namespace

void DialogWindow::RunMessageLoop()
{
    if (window_ == nullptr)
        return;
    // Read once up front, because window_ may become null while an event is handled.
    std::uint32_t id = SDL_GetWindowID(window_);
    bool textInputWasActive = SDL_IsTextInputActive() == SDL_TRUE;
    SDL_StartTextInput();
    // Other events are held until the loop ends; pushed back at once, they would be fetched again
    // and again.
    std::vector<SDL_Event> others;
    while (window_ != nullptr) {
        SDL_Event event;
        // The timeout lets the loop look at window_ at least every 100 ms even when no event
        // arrives.
        if (SDL_WaitEventTimeout(&event, 100) == 0)
            continue;
        if (EventWindowId(event) == id)
            HandleEvent(event);
        else
            others.push_back(event);
    }
    // Text input is a state shared by the whole program, so it is stopped only if this loop
    // started it.
    if (!textInputWasActive)
        SDL_StopTextInput();
    // The rest of the program finds its own events as they came.
    for (SDL_Event& event : others)
        SDL_PushEvent(&event);
}
