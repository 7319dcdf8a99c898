/*
 * Splits a scene text into a flat list of tokens in one pass, then hands them out through a cursor
 * that checks each one. SplitSceneText ends the list with an END token, which no read steps past,
 * so Peek stays inside the list. The reads go through Take, apart from Close, which may decline
 * without an error. Numbers remain plain words until Float or Integer converts them, so the caller
 * sets the range.
 */
#include "tools/scene_text/scene_lexer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Counting '\r' as space lets lines ending in "\r\n" read like those ending in "\n".
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Braces, quotes and '#' end a word without a space before them, so node"a"{ gives three tokens.
bool EndsWord(char c) { return IsSpace(c) || c == '{' || c == '}' || c == '"' || c == '#'; }

}  // namespace

std::vector<SceneToken> SplitSceneText(const std::string& kText)
{
    std::vector<SceneToken> kTokens;
    int iLine = 1;
    size_t i = 0;
    while (i < kText.size()) {
        const char c = kText[i];
        if (c == '\n') {
            ++iLine;
            ++i;
        } else if (IsSpace(c)) {
            ++i;
        } else if (c == '#') {
            // Stops in front of the newline, which the main loop then counts.
            while (i < kText.size() && kText[i] != '\n')
                ++i;
        } else if (c == '{' || c == '}') {
            kTokens.push_back({c == '{' ? SceneToken::OPEN : SceneToken::CLOSE, std::string(1, c), iLine});
            ++i;
        } else if (c == '"') {
            // A quoted text: \" and \\ are the only escapes.
            std::string kValue;
            ++i;
            while (true) {
                if (i >= kText.size() || kText[i] == '\n')
                    throw SceneTextError(iLine, "quoted text not closed on its line");
                if (kText[i] == '"')
                    break;
                // A backslash before any other character stands for itself.
                if (kText[i] == '\\' && i + 1 < kText.size() && (kText[i + 1] == '"' || kText[i + 1] == '\\'))
                    ++i;
                kValue += kText[i++];
            }
            ++i;
            kTokens.push_back({SceneToken::TEXT, kValue, iLine});
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            throw SceneTextError(iLine, "control character in the text");
        } else {
            const size_t uiStart = i;
            // A control character ends the word and is refused on the next round. The cast lets
            // bytes from 0x80 up pass.
            while (i < kText.size() && !EndsWord(kText[i]) && static_cast<unsigned char>(kText[i]) >= 0x20)
                ++i;
            kTokens.push_back({SceneToken::WORD, kText.substr(uiStart, i - uiStart), iLine});
        }
    }
    kTokens.push_back({SceneToken::END, "", iLine});
    return kTokens;
}

void SceneCursor::Fail(const std::string& kReason) const { throw SceneTextError(Line(), kReason); }

// Moves on only if the kind matches, so Fail still reports the line of the offending token.
const SceneToken& SceneCursor::Take(SceneToken::Kind eKind, const char* pcWhat)
{
    const SceneToken& kToken = Peek();
    if (kToken.m_eKind != eKind) {
        const std::string kFound = kToken.m_eKind == SceneToken::END ? "the end of the text" : "'" + kToken.m_kText + "'";
        Fail(std::string("expected ") + pcWhat + ", found " + kFound);
    }
    ++m_uiAt;
    return kToken;
}

std::string SceneCursor::Word() { return Take(SceneToken::WORD, "a word").m_kText; }

std::string SceneCursor::Text() { return Take(SceneToken::TEXT, "a quoted text").m_kText; }

float SceneCursor::Float()
{
    const SceneToken& kToken = Take(SceneToken::WORD, "a number");
    const char* pcStart = kToken.m_kText.c_str();
    char* pcEnd = nullptr;
    // strtof sets errno but does not clear it. The pcEnd tests refuse trailing characters, as in
    // "1.5x".
    errno = 0;
    const float fValue = std::strtof(pcStart, &pcEnd);
    if (pcEnd == pcStart || *pcEnd != '\0' || !std::isfinite(fValue) || errno == ERANGE)
        throw SceneTextError(kToken.m_iLine, "'" + kToken.m_kText + "' is not a finite number");
    return fValue;
}

// Both limits are inclusive. Messages use the token's own line, since the cursor has moved on.
int64_t SceneCursor::Integer(int64_t iLow, int64_t iHigh)
{
    const SceneToken& kToken = Take(SceneToken::WORD, "a whole number");
    const char* pcStart = kToken.m_kText.c_str();
    char* pcEnd = nullptr;
    errno = 0;
    const long long iValue = std::strtoll(pcStart, &pcEnd, 10);
    if (pcEnd == pcStart || *pcEnd != '\0' || errno == ERANGE)
        throw SceneTextError(kToken.m_iLine, "'" + kToken.m_kText + "' is not a whole number");
    if (iValue < iLow || iValue > iHigh)
        throw SceneTextError(kToken.m_iLine, kToken.m_kText + " lies outside " + std::to_string(iLow) + " to " +
                                                 std::to_string(iHigh));
    return iValue;
}

bool SceneCursor::Bool() { return Integer(0, 1) != 0; }

void SceneCursor::Open() { Take(SceneToken::OPEN, "'{'"); }

// Built for loops of the form while (!Close()): at the end of the text it returns false, and the
// loop's next read throws.
bool SceneCursor::Close()
{
    if (Peek().m_eKind != SceneToken::CLOSE)
        return false;
    ++m_uiAt;
    return true;
}
