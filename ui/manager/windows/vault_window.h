#pragma once

#include <cstddef>

#include "ui/framework/factory/ui_window.h"

class InterfaceDataStore;
class Label;
class ListBox;
class ListModel;
struct DragSelection;

// The "vault_window" window: the player's storage slots from the data
// store's "vault_items", shown as one long list or in pages of 20. Items are
// dropped on a slot from the inventory or another vault slot, picked up from
// a slot, and a right click on a slot reports it; the game turns the UI
// events into client messages.
class VaultWindow : public UIWindow {
public:
    static constexpr int kListControl = 1000;
    static constexpr int kPagingToggle = 1002;
    static constexpr int kPreviousPage = 1003;
    static constexpr int kNextPage = 1004;
    static constexpr int kPageCaption = 1005;
    static constexpr int kPageRows = 20;
    // UI events: a drop on a slot, the window hidden by its layer, a right
    // click on a slot.
    static constexpr int kDropEvent = 180;
    static constexpr int kClosedEvent = 181;
    static constexpr int kSlotRightClickEvent = 182;
    // The drag kind of an item picked up from the vault, which is also this
    // window's index; the inventory's and the ability list's drag kinds.
    static constexpr int kDragKindVault = 57;
    static constexpr int kDragKindInventory = 9;
    static constexpr int kDragKindAbility = 22;

    VaultWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues);
    ~VaultWindow() override;

    void HandleMouseMove(UIPoint kLocal) override;
    void HandleMouseWheel(UIPoint kLocal, int iNotches) override;
    void OnControlClick(UIControl* pkControl) override;
    void OnControlRightClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;
    void OnHide() override;

    // Shows the slots in pages (or as one list) from the first page on.
    void SetPaged(bool bOn);
    // The first page again, paged or not as before.
    void ResetPage();
    bool IsPaged() const { return m_bPaged; }
    int GetPage() const { return m_iPage; }
    // The second value of the slot's row of "vault_items" (the stack count);
    // 0 for a slot without a row.
    int GetSlotValue(int iSlot) const;
    // Copies the slot's row text into the buffer (cut to fit, always
    // terminated) and returns the position after its terminator; the
    // buffer itself for a slot without a row or an empty buffer.
    char* GetSlotText(int iSlot, char* pcBuffer, std::size_t uiSize) const;
    // Whether a dragged stack of more than one asks how many of it go
    // (set at construction).
    void SetAmountChoice(bool bOn) { m_bAmountChoice = bOn; }

private:
    ListModel* List(const char* pcKey) const;
    ListModel* PageList(int iPage) const;
    int PageCount() const;
    void ShowPage(int iPage);
    void ShowPagingControls();
    int SlotOfSelectedRow() const;
    bool IsValidRow(int iRow) const;
    void ClickOnList();
    // The count of the stack a drag carries, 0 for none.
    int DraggedStackCount(const DragSelection& kDragged) const;
    void AskAmount(int iSlot, int iCount);

    ListBox* m_pkList = nullptr;
    Label* m_pkCaption = nullptr;
    InterfaceDataStore* m_pkValues = nullptr;
    bool m_bPaged = false;
    int m_iPage = 0;
    bool m_bAmountChoice = true;
    bool m_bShownSinceClosed = false;
    UIPoint m_kPointer;
};
