/*
 * The tree's entries and m_kRecords are joined by an entry's sourceRow. A click on the tree
 * selects a record, shows its text in the label, sets the remove button and may report the entry
 * as seen through the quest links. Removal is only posted as an event; the selection stays
 * readable through the getters. Replacing the records leaves the selection alone, so the caller
 * resets it afterwards.
 */
#include "ui/windows/quests/quest_journal_window.h"

#include <cstring>

#include "engine/core/math/ni_color.h"
#include "ui/framework/core/control_lookup.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/tree/tree_control.h"
#include "ui/windows/quests/quest_links.h"
#include "util/string_table.h"

namespace {

const NiRGBA kNoSelectionColour{0.75f, 0.75f, 0.75f, 1.0f};
const NiRGBA kJournalTextColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr const char kTaskPrefix[] = "[Task]";
constexpr int kEntriesPerLine = 100;

}  // namespace

QuestJournalWindow::QuestJournalWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore)
{
    ResetJournalSelection();
}

void QuestJournalWindow::SetJournalRecords(std::vector<JournalTreeRecord> kRecords) { m_kRecords = std::move(kRecords); }

void QuestJournalWindow::SetRemoveEnabled(bool bEnabled)
{
    if (UIControl* pkRemove = FindControlById(kRemoveButton))
        pkRemove->SetDisabled(!bEnabled);
}

void QuestJournalWindow::ResetJournalSelection()
{
    if (auto* pkText = FindControlOfType<Label>(*this, kSelectionLabel, CONTROL_TYPE_LABEL)) {
        pkText->SetText(-1, GetGameText("No quest selected.", 2279));
        pkText->SetColor(kNoSelectionColour);
    }
    m_iSelected = -1;
    SetRemoveEnabled(false);
}

void QuestJournalWindow::OnControlClick(UIControl* pkControl)
{
    if (!pkControl)
        return;
    // Returns without resetting, so that the selection is still there for whoever handles the
    // removal.
    if (pkControl->GetClickEvent() == kEventRemoveQuest) {
        PostUIEvent(GetWindowId(), pkControl->GetControlId(), kEventRemoveQuest, 0, 0);
        return;
    }
    if (pkControl->GetControlId() == kTree && pkControl->GetControlType() == CONTROL_TYPE_TREE_CONTROL) {
        OnJournalEntryChosen(static_cast<TreeControl*>(pkControl)->GetSelectedEntry());
        return;
    }
    if (pkControl->GetControlId() == kFilterBox && pkControl->GetControlType() == CONTROL_TYPE_CHECK_BOX) {
        m_iFilter = static_cast<CheckBox*>(pkControl)->IsChecked() ? 1 : 0;
        GetQuestLinks().rebuildJournal(m_iFilter);
    }
    // The filter box and other controls end up here. A rebuilt list can give the old row another
    // meaning, so the selection is dropped.
    ResetJournalSelection();
}

void QuestJournalWindow::OnJournalEntryChosen(const TreeEntry* pkEntry)
{
    if (!pkEntry || pkEntry->sourceRow < 0 || static_cast<size_t>(pkEntry->sourceRow) >= m_kRecords.size()) {
        ResetJournalSelection();
        return;
    }
    JournalTreeRecord& kRecord = m_kRecords[static_cast<size_t>(pkEntry->sourceRow)];
    // An entry without text or journal index cannot be selected, even though it has a record.
    if (kRecord.text.empty() || kRecord.journalIndex < 0) {
        ResetJournalSelection();
        return;
    }
    m_iSelected = pkEntry->sourceRow;
    if (auto* pkText = FindControlOfType<Label>(*this, kSelectionLabel, CONTROL_TYPE_LABEL)) {
        pkText->SetText(-1, kRecord.text.c_str());
        pkText->SetColor(kJournalTextColour);
    }
    // Only the first six characters are compared: "[Task] Find the key" leaves the button
    // disabled.
    SetRemoveEnabled(kRecord.text.compare(0, std::strlen(kTaskPrefix), kTaskPrefix) != 0);
    if (kRecord.isNew && !kRecord.seen) {
        GetQuestLinks().sendJournalSeen(kRecord.journalIndex, kRecord.questId);
        kRecord.flashMs = kFlashMs;
    }
}

int QuestJournalWindow::FindJournalQuest(int iIconNumber) const
{
    const int iOffset = iIconNumber - kFirstEntryIcon;
    if (iOffset < 0)
        return -1;
    for (const JournalTreeRecord& kRecord : m_kRecords)
        if (kRecord.line == iOffset / kEntriesPerLine && kRecord.index == iOffset % kEntriesPerLine)
            return kRecord.questId;
    return -1;
}
