#pragma once

#include <string>
#include <vector>

// The input method's composition: its text, clause boundaries and selected
// clause, which the chat input line draws while a composition is active.
class ImeComposition {
public:
    void Clear();
    void SetClauses(const std::vector<int>& kOffsets);
    void SetSelectedClause(int iIndex);
    void SetText(const std::string& kText);
    // The text with each clause in [ ] and the selected one between * marks.
    void FormatClauses(const std::string& kText);
    void Refresh();
    // An input-method notification; non-zero when handled.
    int HandleNotify(unsigned long ulCode);

    const std::string& GetText() const { return m_kText; }
    int GetSelectedClause() const { return m_iSelected; }
    const std::vector<int>& GetClauses() const { return m_kClauses; }
    bool formatFlag = false;

private:
    std::string m_kText;
    std::vector<int> m_kClauses;
    int m_iSelected = -1;
};

// The composition of the chat input line.
ImeComposition& ChatImeComposition();
