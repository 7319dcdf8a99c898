/*
 * Keeps the input method's composition in step with the chat line that draws it. Each setter
 * updates its own copy and passes the change on, so changing the line's composition directly would
 * leave the two apart.
 */
#include "game/play/input/ime_composition.h"

#include "game/play/input/interface_hooks.h"
#include "game/play/input/text_input_line.h"

// The composition lives in the chat line's record; this object keeps the
// handler's view of it (the selected clause by number, the display text).

void ImeComposition::Clear()
{
    m_kText.clear();
    m_kClauses.clear();
    m_iSelected = -1;
    TextInputLine& kLine = ChatEntryLine();
    kLine.ClearComposition();
    kLine.targetClauseStart = -1;
}

void ImeComposition::SetClauses(const std::vector<int>& kOffsets)
{
    // The line may store fewer offsets than it is given; the copy keeps just those, so both hold
    // the same clauses.
    const int iStored = ChatEntryLine().SetClauses(static_cast<int>(kOffsets.size()), kOffsets.data());
    m_kClauses.assign(kOffsets.begin(), kOffsets.begin() + iStored);
    SetSelectedClause(m_iSelected);
}

void ImeComposition::SetSelectedClause(int iIndex)
{
    m_iSelected = iIndex;
    // A clause needs its start and the next boundary: with offsets 0, 4 and 9, clauses 0 and 1 are
    // known, and index 2 gives -1.
    const bool bKnown = iIndex >= 0 && iIndex + 1 < static_cast<int>(m_kClauses.size());
    ChatEntryLine().targetClauseStart = bKnown ? m_kClauses[static_cast<size_t>(iIndex)] : -1;
}

void ImeComposition::SetText(const std::string& kText)
{
    m_kText = kText;
    ChatEntryLine().SetComposition(kText);
}

void ImeComposition::FormatClauses(const std::string& kText)
{
    TextInputLine& kLine = ChatEntryLine();
    kLine.SetComposition(kText);
    m_kText = kLine.FormatClauses();
}

void ImeComposition::Refresh()
{
    Interface().redrawChatEntry();
}

int ImeComposition::HandleNotify(unsigned long ulCode)
{
    return ChatEntryLine().OnNotify(static_cast<int>(ulCode)) ? 1 : 0;
}

ImeComposition& ChatImeComposition()
{
    static ImeComposition s_kComposition;
    return s_kComposition;
}
