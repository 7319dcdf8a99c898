/*
 * One global holds the associated context, and whether it is set is what ImeContextAssociated
 * reports. The composition text is not kept in the context: it is read and cleared through the
 * event translator's functions.
 */
#include "platform/window/ime_context.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/window/sdl_event_translator.h"
#include "platform/window/window_messages.h"

struct ImeContext {
    HWND window = nullptr;
};

namespace {

HIMC g_pkAssociated = nullptr;

}  // namespace

HIMC ImmCreateContext() { return new ImeContext; }

void ImmDestroyContext(HIMC context)
{
    // The global is reset before the context is deleted; otherwise the next ImmAssociateContext
    // would return a dangling pointer as the previous context.
    if (context == g_pkAssociated) {
        ClearImeComposition();
        g_pkAssociated = nullptr;
    }
    std::unique_ptr<ImeContext> owned(context);
}

HIMC ImmAssociateContext(HWND window, HIMC context)
{
    HIMC previous = g_pkAssociated;
    if (context)
        context->window = window;
    else
        ClearImeComposition();
    g_pkAssociated = context;
    return previous;
}

bool ImeContextAssociated() { return g_pkAssociated != nullptr; }

bool ImmSetCompositionStringA(HIMC context, long index, const void* composition, long compositionLength,
                              const void*, long)
{
    if (!context || index != SCS_SETSTR)
        return false;
    const char* text = static_cast<const char*>(composition);
    // Only an empty text has an effect; any other text is accepted with true and not used.
    if (!text || compositionLength <= 0 || text[0] == '\0')
        ClearImeComposition();
    return true;
}

bool ImmSetCompositionWindow(HIMC context, std::uint32_t, int x, int y)
{
    if (!context)
        return false;
    SDL_Rect area{x, y, 1, 1};
    SDL_SetTextInputRect(&area);
    return true;
}

long ImmGetCompositionStringA(HIMC context, long index, void* buffer, long size)
{
    if (!context || !buffer || size <= 0 || (index != GCS_COMPSTR && index != GCS_RESULTSTR))
        return 0;
    const std::string text = GetImeCompositionString(index);
    // A longer text is cut and no terminator is written: ten characters into a size of 4 copy four
    // bytes and return 4.
    const long length = std::min<long>(static_cast<long>(text.size()), size);
    std::memcpy(buffer, text.data(), static_cast<size_t>(length));
    return length;
}
