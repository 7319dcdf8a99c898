#pragma once

#include <memory>
#include <vector>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class CheckBox;
class FullResizeImage;
class Icon;
class Label;
class ListModel;
class UIFont;
class WidgetFactory;
class VerticalScrollbar;
struct TreeControlTemplate;

// One group, subgroup or item of a tree.
struct TreeEntry {
    static constexpr size_t kTextCapacity = 127;

    char text[kTextCapacity + 1] = {};
    // -1 for a top-level group; else the index of its group or subgroup.
    int parent = -1;
    int icon = -1;
    // Groups: the record's index; items: the ordinal within the group; -1 free.
    int key = -1;
    int value = -1;
    bool isItem = false;
    bool expanded = false;
    int sourceRow = -1;

    void Free() { *this = TreeEntry{}; }
};

// A two-level outline of collapsible groups and subgroups with items under
// them, read from a list value whose rows describe the outline: column 0's
// icon, column 1's text with the row kind in its value (-1 group, -3
// subgroup, -2 item of the group, -4 item of the subgroup, else an item of
// the previous item's parent) and column 2's value for items.
class TreeControl : public UIControl {
public:
    static constexpr int kMaxItems = 2048;
    static constexpr int kMaxGroups = 256;
    static constexpr int kSubgroupIndent = 8;

    enum RowKind : int { KIND_GROUP = -1, KIND_GROUP_ITEM = -2, KIND_SUBGROUP = -3, KIND_SUBGROUP_ITEM = -4 };

    // Tooltip regions over the item rows, set by the owning window.
    struct HoverAreas {
        int firstTooltip = 0;
        int endTooltip = 0;
        bool firstColumnOnly = false;
        bool enabled = false;
    };

    // Column offsets and widths of the definition.
    struct Columns {
        int offset1 = 0, offset2 = 0, width1 = 0, width2 = 0;
    };

    TreeControl(UIPoint kPosition, const TreeControlTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                UISize kSize, uint32_t uiAlignment, const Columns& kColumns, ListModel* pkSource,
                UIWindowBase* pkWindow);
    ~TreeControl() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    bool OnRightButtonDown(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_TREE_CONTROL; }

    void ScrollTo(int iPosition);
    int GetScrollPosition() const;
    // The selected entry when it has a parent; none for a group or no selection.
    const TreeEntry* GetSelectedEntry() const;
    void CopyEntries(std::vector<const TreeEntry*>& kList) const { kList.assign(m_kEntries.begin(), m_kEntries.end()); }
    // Flattens the open groups into the visible entries and fills the rows.
    void Rebuild();

    HoverAreas hoverAreas;

    int GetSelected() const { return m_iSelected; }
    bool ClickedIcon() const { return m_bClickedIcon; }
    int GetRowCount() const { return m_iRows; }
    int GetRowHeight() const { return m_iRowHeight; }
    bool IsScrollbarShown() const;
    // The controls of a visible row (any may be none).
    struct Row {
        std::unique_ptr<Label> column1;
        std::unique_ptr<Label> column2;
        std::unique_ptr<Icon> icon;
        std::unique_ptr<CheckBox> box;
    };
    const Row& GetRow(int iRow) const { return m_kRows[static_cast<size_t>(iRow)]; }

private:
    void Reset();
    void ReadSource();
    int AddGroup(const char* pcText, int iParent);
    int AddItem(const char* pcText, int iParent, int iIcon, int iSourceRow);
    void AddRows(int iCount);
    void FillRow(int iRow, TreeEntry* pkEntry);
    void RegisterTooltip(const Row& kRow, const TreeEntry& kEntry);
    // Sets the position, forwards the point and rebuilds when the top moved.
    template <class Forward>
    void ForwardToScrollbar(Forward&& kForward);
    template <class Visit>
    void ForEachRowControl(Visit&& kVisit);
    // The row under a point, by its icon or labels; -1 when none. Sets
    // whether the icon was hit.
    int RowAt(UIPoint kPoint, bool& bIcon) const;
    void PlaceChildren(UIPoint kTopLeft);

    const TreeControlTemplate& m_kTemplate;
    WidgetFactory& m_kFactory;
    UIFont* m_pkFont;
    Columns m_kColumns;
    ListModel* m_pkSource;
    std::vector<TreeEntry> m_kItems;
    std::vector<TreeEntry> m_kGroups;
    std::vector<Row> m_kRows;
    std::vector<TreeEntry*> m_kEntries;
    std::unique_ptr<VerticalScrollbar> m_spScrollbar;
    std::unique_ptr<FullResizeImage> m_spBackground;
    bool m_bClickedIcon = false;
    int m_iSelected = -1;
    Icon* m_pkSelectedIcon = nullptr;
    int m_iRows = 0;
    int m_iRowHeight = 0;
};
