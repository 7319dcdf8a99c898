#pragma once

#include <string>
#include <vector>

#include "ui/framework/factory/ui_window.h"

struct TreeEntry;

// What the journal keeps of one entry of its tree.
struct JournalTreeRecord {
    std::string text;
    int line = 0;
    int index = 0;
    int questId = -1;
    // The journal index the interface reports for the entry, -1 none.
    int journalIndex = -1;
    // Not yet seen by the player (the tree's mark) and already reported.
    bool isNew = false;
    bool seen = false;
    // How long the entry flashes, in milliseconds; 0 not flashing.
    int flashMs = 0;
};

// The quest journal (template "new_quest_journal"): a tree of the journal's
// entries, a selection label and a remove button that never removes the
// current task.
class QuestJournalWindow : public UIWindow {
public:
    static constexpr int kRemoveButton = 1000;
    static constexpr int kTree = 1001;
    static constexpr int kSelectionLabel = 1005;
    static constexpr int kFilterBox = 1006;
    static constexpr int kEventRemoveQuest = 520;
    static constexpr int kFirstEntryIcon = 12185;
    static constexpr int kSecondIconSet = 17195;
    static constexpr int kFlashMs = 5000;

    QuestJournalWindow(const WindowDef& kDef, UITemplateStore& kStore);

    // The records of the tree's entries, by the entries' source rows.
    void SetJournalRecords(std::vector<JournalTreeRecord> kRecords);
    const std::vector<JournalTreeRecord>& GetJournalRecords() const { return m_kRecords; }

    void ResetJournalSelection();
    void OnControlClick(UIControl* pkControl) override;
    // The tree's chosen entry (none when nothing is chosen).
    void OnJournalEntryChosen(const TreeEntry* pkEntry);
    // The quest of the entry the icon number names; -1 when none.
    int FindJournalQuest(int iIconNumber) const;

    int GetSelectedEntry() const { return m_iSelected; }
    int GetFilter() const { return m_iFilter; }

private:
    void SetRemoveEnabled(bool bEnabled);

    std::vector<JournalTreeRecord> m_kRecords;
    int m_iSelected = -1;
    int m_iFilter = 0;
};
