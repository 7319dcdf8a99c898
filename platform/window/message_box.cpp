/*
 * Shows a modal SDL box, or answers through HeadlessAnswer when there is no display or SDL fails
 * to show the box. Either way the caller gets IDOK, IDYES or IDNO.
 */
#include "platform/window/message_box.h"

#include <SDL.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog_window.h"
#include "platform/window/window.h"

namespace {

// The low four bits hold the button kind, so an added icon does not matter: 0x14 (Yes/No with the
// error icon) masks to 4.
bool IsYesNo(UINT type) { return (type & 0x0F) == MB_YESNO; }

int HeadlessAnswer(const char* text, const char* caption, UINT type) {
    std::fprintf(stderr, "%s\n%s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
    if (!IsYesNo(type)) return IDOK;
    const char* answer = std::getenv("GAME_MESSAGEBOX_ANSWER");
    return answer != nullptr && strcasecmp(answer, "yes") == 0 ? IDYES : IDNO;
}

Uint32 BoxFlags(UINT type) {
    // The icon lies in bits 4 to 7; question, information and no icon all end in the default.
    switch (type & 0xF0) {
        case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (!DialogDisplayAvailable()) return HeadlessAnswer(text, caption, type);
    const SDL_MessageBoxButtonData okButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"}};
    SDL_MessageBoxData data{};
    data.flags = BoxFlags(type);
    data.window = GetDisplayWindow(owner);
    data.title = caption != nullptr ? caption : "";
    data.message = text != nullptr ? text : "";
    data.numbuttons = IsYesNo(type) ? 2 : 1;
    data.buttons = IsYesNo(type) ? yesNoButtons : okButtons;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return HeadlessAnswer(text, caption, type);
    // A box closed without a button reports some other number, which counts as No for a Yes/No box
    // and as OK otherwise.
    if (pressed == IDYES || pressed == IDNO || pressed == IDOK) return pressed;
    return IsYesNo(type) ? IDNO : IDOK;
}
