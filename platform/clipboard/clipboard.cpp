/*
 * Passes text to SDL's clipboard and turns its zero-for-success into true.
 */
#include "platform/clipboard/clipboard.h"

#include <SDL.h>

bool SetClipboardText(const char* text)
{
    if (text == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return SDL_SetClipboardText(text) == 0;
}
