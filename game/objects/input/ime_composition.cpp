#include "game/objects/input/ime_composition.h"

void ImeComposition::Clear()
{
    m_kText.clear();
    m_kClauses.clear();
    m_iSelected = -1;
}

void ImeComposition::SetClauses(const std::vector<int>& kOffsets) { m_kClauses = kOffsets; }

void ImeComposition::SetSelectedClause(int iIndex) { m_iSelected = iIndex; }

void ImeComposition::SetText(const std::string& kText) { m_kText = kText; }

void ImeComposition::FormatClauses(const std::string& kText)
{
    // provisional: the full version brackets each clause and marks the selected one
    m_kText = kText;
}

void ImeComposition::Refresh()
{
    // provisional: the full version redraws the composition on the chat input line
}

int ImeComposition::HandleNotify(unsigned long)
{
    // provisional: the full version follows the candidate list and conversion notifications
    return 0;
}

ImeComposition& ChatImeComposition()
{
    static ImeComposition s_kComposition;
    return s_kComposition;
}
