#pragma once

#include <memory>
#include <utility>

// What the owner holds of a pre-game screen; each screen's own file knows
// the screen's type.
class PregameScreen {
public:
    virtual ~PregameScreen() = default;
};

// The owner of the five pre-game screens: the log-in screen (with its
// splash), the realm selection, the character selection, the character
// creation and the loading screen. The client makes it once the renderer
// runs and ends it before the renderer goes, so that no screen frees its
// textures and quads after the device. While it lives the pre-game calls
// (Pregame_CreateLoginScreen and the others) work on its screens; while none
// lives they make no screen and find none. One owner lives at a time.
class PregameScreens {
public:
    PregameScreens();
    ~PregameScreens();
    PregameScreens(const PregameScreens&) = delete;
    PregameScreens& operator=(const PregameScreens&) = delete;

    std::unique_ptr<PregameScreen> login;
    std::unique_ptr<PregameScreen> realmSelection;
    std::unique_ptr<PregameScreen> characterSelection;
    std::unique_ptr<PregameScreen> creation;
    std::unique_ptr<PregameScreen> loading;
};

// The owner that lives; nullptr while none does.
PregameScreens* LivePregameScreens();

// A holder of the owner, named as &PregameScreens::login.
using PregameScreenHolder = std::unique_ptr<PregameScreen> PregameScreens::*;

// The live owner's screen in the holder, as the screen's own type; nullptr
// while no owner lives or the holder is empty.
template <class Screen>
Screen* LivePregameScreen(PregameScreenHolder holder) {
    PregameScreens* screens = LivePregameScreens();
    return screens != nullptr ? static_cast<Screen*>((screens->*holder).get()) : nullptr;
}

// Makes a screen in the live owner's holder, in place of the one it held;
// nullptr, with nothing made, while no owner lives.
template <class Screen, class... Arguments>
Screen* MakeLivePregameScreen(PregameScreenHolder holder, Arguments&&... arguments) {
    PregameScreens* screens = LivePregameScreens();
    if (screens == nullptr) return nullptr;
    auto screen = std::make_unique<Screen>(std::forward<Arguments>(arguments)...);
    Screen* made = screen.get();
    screens->*holder = std::move(screen);
    return made;
}

// Frees the live owner's screen in the holder, if any.
void FreeLivePregameScreen(PregameScreenHolder holder);
