#pragma once

// The words of a scene text: bare words and numbers, quoted texts, and the
// braces that open and close a block. '#' starts a comment that runs to the
// end of its line. Every word keeps the line it stands on, for messages.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct SceneToken {
    enum Kind { WORD, TEXT, OPEN, CLOSE, END };
    Kind m_eKind = END;
    std::string m_kText;
    int m_iLine = 0;
};

// A fault in a scene text: the line it was found on and the reason.
class SceneTextError : public std::runtime_error {
public:
    SceneTextError(int iLine, const std::string& kReason)
        : std::runtime_error(kReason), m_iLine(iLine) {}
    int Line() const { return m_iLine; }

private:
    int m_iLine;
};

// Splits the whole text; throws SceneTextError on an unterminated or
// multi-line quoted text or a control character outside one.
std::vector<SceneToken> SplitSceneText(const std::string& kText);

// Walks the words with checked reads; every read past the end or of the
// wrong kind throws SceneTextError naming the line.
class SceneCursor {
public:
    explicit SceneCursor(std::vector<SceneToken> kTokens) : m_kTokens(std::move(kTokens)) {}

    const SceneToken& Peek() const { return m_kTokens[m_uiAt]; }
    bool AtEnd() const { return Peek().m_eKind == SceneToken::END; }
    int Line() const { return Peek().m_iLine; }
    // Words left before the end, a bound for counts read from the text.
    size_t Remaining() const { return m_kTokens.size() - 1 - m_uiAt; }

    std::string Word();
    std::string Text();
    float Float();
    int64_t Integer(int64_t iLow, int64_t iHigh);
    bool Bool();
    void Open();
    // True and consumed when the next word closes the block.
    bool Close();
    [[noreturn]] void Fail(const std::string& kReason) const;

private:
    const SceneToken& Take(SceneToken::Kind eKind, const char* pcWhat);

    std::vector<SceneToken> m_kTokens;
    size_t m_uiAt = 0;
};
