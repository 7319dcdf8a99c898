/*
 * Turns input-method messages into changes of the chat line's composition and into typed results,
 * with one context and its flags held in file state. SetForceIme creates the context, EnableIme
 * and DisableIme attach and detach it, and ReleaseImeContext destroys it. HandleImeMessage cancels
 * the composition while chat entry is off and otherwise dispatches, with HandleComposition reading
 * the strings. The character-name rule is separate: it corrects a name and replays the corrections
 * as typed characters.
 */
#include "ui/framework/ime/ime_support.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/play/input/chat_entry.h"
#include "game/play/input/ime_composition.h"
#include "game/play/input/input_state.h"
#include "util/text/code_page.h"
#include "platform/window/ime_context.h"
#include "platform/window/window_messages.h"

unsigned char ImeActive = 0;

namespace {

constexpr LPARAM kCompositionAttributes = 0x10;
constexpr LPARAM kCompositionClauses = 0x20;
constexpr size_t kCompositionBytes = 256;
constexpr size_t kResultBytes = 256;
// Names of this many bytes or more switch entry off.
constexpr size_t kNameLimit = 18;
constexpr int kBackspace = 8;
constexpr int kJapaneseCodePage = 932;

struct ImeState {
    HIMC context = nullptr;
    HWND window = nullptr;
    bool wideStrings = false;
    bool compositionActive = false;
    std::string composition;
    bool detached = true;
    bool cancelling = false;
};

ImeState g_kIme;

void CancelForInactiveEntry()
{
    // Setting the composition string can bring new input-method messages, which HandleImeMessage
    // would send here again; the flag stops that recursion.
    if (g_kIme.cancelling)
        return;
    g_kIme.cancelling = true;
    ChatImeComposition().Clear();
    g_kIme.compositionActive = false;
    const char acZeros[4] = {};
    ImmSetCompositionStringA(g_kIme.context, SCS_SETSTR, acZeros, 4, acZeros, 4);
    g_kIme.cancelling = false;
}

std::string ReadString(long lIndex, size_t uiLimit)
{
    std::string kText(uiLimit, '\0');
    const long lLength = ImmGetCompositionStringA(g_kIme.context, lIndex, kText.data(), static_cast<long>(uiLimit));
    // The call returns a byte count, or a negative code on error, so the sign is tested before the
    // cast and an error gives an empty string.
    kText.resize(lLength > 0 ? static_cast<size_t>(lLength) : 0);
    return kText;
}

bool HandleComposition(LPARAM lParam)
{
    bool bChanged = false;
    bool bResult = false;
    ImeComposition& kComposition = ChatImeComposition();
    if (lParam & kCompositionAttributes) {
        // The display reports no attributes: no clause is converted.
        kComposition.SetSelectedClause(-1);
        bChanged = true;
    }
    if (lParam & kCompositionClauses) {
        kComposition.SetClauses({});
        bChanged = true;
    }
    // The result comes before the composing text: when one message carries both, the finished text
    // is routed before the next composition is stored.
    if (lParam & GCS_RESULTSTR) {
        const std::string kResult = ReadString(GCS_RESULTSTR, kResultBytes - 6);
        // A pending swallow drops this one result and is used up by it.
        if (Input().swallowNextChar != 0)
            Input().swallowNextChar = 0;
        else
            RouteImeResult(kResult.c_str());
        kComposition.Clear();
        kComposition.Refresh();
        HideImeCompositionWindow();
        bResult = true;
    }
    // The attribute and clause bits lie inside 0xFF, so a message with only those also rereads the
    // text.
    if (lParam & 0xFF) {
        // The swallow flag is tested but left set; the result branch clears it.
        if (Input().swallowNextChar != 0 || ChatEntryMode() == 0) {
            g_kIme.compositionActive = false;
            return true;
        }
        g_kIme.compositionActive = true;
        g_kIme.composition = ReadString(GCS_COMPSTR, kCompositionBytes);
        if (kComposition.formatFlag || bChanged)
            kComposition.FormatClauses(g_kIme.composition);
        else
            kComposition.SetText(g_kIme.composition);
        HideImeCompositionWindow();
        return true;
    }
    HideImeCompositionWindow();
    return bResult;
}

}  // namespace

void SetForceIme(HWND window, int value)
{
    g_kIme.wideStrings = !IsOemCodePage();
    if (value == IME_FORCE_WIDE)
        g_kIme.wideStrings = true;
    else if (value == IME_FORCE_NARROW)
        g_kIme.wideStrings = false;
    g_kIme.context = ImmCreateContext();
    g_kIme.window = window;
    g_kIme.detached = true;
}

void ReleaseImeContext()
{
    ImmDestroyContext(g_kIme.context);
    g_kIme.context = nullptr;
    g_kIme.window = nullptr;
    // With no context, EnableIme does nothing until SetForceIme makes another.
    g_kIme.detached = true;
}

void EnableIme()
{
    if (!g_kIme.detached || !g_kIme.context)
        return;
    ImmAssociateContext(g_kIme.window, g_kIme.context);
    g_kIme.detached = false;
}

void DisableIme()
{
    if (g_kIme.detached)
        return;
    // A null context switches the input method off for the window; our own context is kept for the
    // next EnableIme.
    ImmAssociateContext(g_kIme.window, nullptr);
    g_kIme.detached = true;
}

bool IsImeAttached() { return !g_kIme.detached; }

void CancelImeComposition()
{
    const char acEmpty[1] = {};
    ImmSetCompositionStringA(g_kIme.context, SCS_SETSTR, acEmpty, 1, acEmpty, 1);
}

void HideImeCompositionWindow()
{
    // The force flag keeps the input method from moving the window back from this far-off point.
    ImmSetCompositionWindow(g_kIme.context, CFS_POINT | CFS_FORCE_POSITION, 10000, 10000);
}

int HandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With entry off, each message counts as taken, whatever its kind.
    if (ChatEntryMode() == 0) {
        CancelForInactiveEntry();
        return 1;
    }
    switch (message) {
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        g_kIme.compositionActive = false;
        ChatImeComposition().Clear();
        ChatImeComposition().Refresh();
        return 1;
    case WM_IME_NOTIFY:
        return ChatImeComposition().HandleNotify(static_cast<unsigned long>(wParam));
    case WM_IME_COMPOSITION:
        return HandleComposition(lParam) ? 1 : 0;
    default:
        return 0;
    }
}

void CorrectCharacterName(char* pcText, std::vector<int>& kTyped)
{
    if (!pcText)
        return;
    if (CodePage == kJapaneseCodePage) {
        // Corrected as wide text because, in code page 932, the second byte of a two-byte
        // character can equal an ASCII letter.
        char16_t awWide[64];
        const int iUnits = CodePageToWide(awWide, 64, pcText, -1);
        for (int i = 0; i < iUnits; ++i) {
            const char16_t ch = awWide[i];
            const bool bLetter = (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
            if (!bLetter)
                continue;
            // Setting bit 0x20 lowers a letter: K, 0x4B, becomes k, 0x6B. At index 0 subtracting
            // 0x20 raises it again.
            const char16_t lower = static_cast<char16_t>(ch | 0x20);
            awWide[i] = i == 0 ? static_cast<char16_t>(lower - 0x20) : lower;
        }
        // Limits the output to the bytes the old text occupied, its terminator included.
        const size_t uiBytes = std::strlen(pcText) + 1;
        WideToCodePage(pcText, static_cast<int>(std::min<size_t>(uiBytes, 64)), awWide, iUnits);
        return;
    }
    // Walks back from the end and stops at the first byte already right. "BoB" is cut to "Bo" with
    // 8 and b typed, then o ends the walk.
    for (size_t i = std::strlen(pcText); i-- > 0;) {
        const auto c = static_cast<unsigned char>(pcText[i]);
        int iCorrected = 0;
        if (c >= 0x80)
            iCorrected = c;
        else if (i == 0)
            iCorrected = c >= 0x61 && c <= 0x7B ? c - 0x20 : c >= 0x41 && c <= 0x5D ? c : 0;
        else
            iCorrected = c >= 0x61 && c <= 0x7B ? c : c >= 0x41 && c <= 0x5D ? c + 0x20 : 0;
        if (iCorrected == c)
            break;
        pcText[i] = '\0';
        kTyped.push_back(kBackspace);
        // Zero means removal, so "Bo5" yields a lone backspace.
        if (iCorrected != 0)
            kTyped.push_back(iCorrected);
    }
}

void ApplyCharacterNameRule(char* pcText)
{
    std::vector<int> kTyped;
    CorrectCharacterName(pcText, kTyped);
    if (!pcText || CodePage == kJapaneseCodePage)
        return;
    for (int iChar : kTyped)
        RouteTypedChar(iChar);
    // Measured after the cut: 17 bytes keep entry on, 18 switch it off and drop the open
    // composition.
    if (std::strlen(pcText) >= kNameLimit) {
        SetChatEntryMode(0);
        CancelImeComposition();
    } else {
        SetChatEntryMode(1);
    }
}
