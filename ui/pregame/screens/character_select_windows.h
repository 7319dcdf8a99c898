/*
 * Turns clicks on the selection's controls into SelectEvent events that the screen handles later,
 * so the windows never call the screen. Controls are found by number in the window's template, and
 * the helpers let a missing one pass without effect. The slot list also keeps one frame pressed to
 * mark the chosen slot, while the confirmations differ just in the events they post.
 */
#pragma once

#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/widgets/label.h"

// The windows of the character selection built from the pre-game templates:
// the slot list with its buttons, the delete and quit confirmations and the
// ok notice, and the events they and the options post.

namespace character_select {

enum SelectEvent : int {
    kEventPlay = 436,
    kEventOptions = 437,
    kEventDelete = 438,
    kEventCustomise = 439,
    kEventSelect = 440,
    kEventQuit = 441,
    kEventRealm = 443,
    kEventOptionsAccepted = 444,
    kEventOptionsClosed = 445,
    kEventShowKeyboard = 446,
    kEventShowFigureVersions = 447,
    kEventHideKeyboard = 448,
    kEventHideKeyboard2 = 449,
    kEventHideFigureVersions = 452,
    kEventFigureVersionLeft = 453,
    kEventFigureVersionRight = 454,
    kEventDeleteConfirmed = 457,
    kEventDeleteCancelled = 458,
    kEventQuitConfirmed = 459,
    kEventQuitCancelled = 460,
    kEventOk = 521,
};

constexpr int kPlayButton = 1090;
constexpr int kOptionsButton = 1091;
constexpr int kDeleteButton = 1092;
constexpr int kRealmButtons[] = {1095, 1096};
constexpr int kCustomiseButton = 1097;
// Looked up within one window at a time, so the confirmations and the ok notice can share these
// numbers.
constexpr int kConfirmButton = 1003;
constexpr int kCancelButton = 1004;

// Null for a missing window, a missing control or a control that is not a button, so callers need
// a single test.
inline ButtonBase* AsButton(UIWindowBase* window, int id) {
    return window != nullptr ? dynamic_cast<ButtonBase*>(window->FindControlById(id)) : nullptr;
}

// Unlike the other two helpers, this one needs a window that is not null.
inline void SetLabel(UIWindowBase* window, int id, const char* text) {
    if (auto* label = dynamic_cast<Label*>(window->FindControlById(id))) label->SetText(-1, text);
}

// Sets the disabled flag on any control and, for a button, the matching state bit as well, so that
// both agree.
inline void Grey(UIWindowBase* window, int id, bool grey) {
    UIControl* control = window != nullptr ? window->FindControlById(id) : nullptr;
    if (control == nullptr) return;
    control->SetDisabled(grey);
    if (auto* button = dynamic_cast<ButtonBase*>(control)) button->SetStateBits(ButtonBase::STATE_DISABLED, grey);
}

class CharacterSelectionWindow : public UIWindow {
public:
    CharacterSelectionWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) {
        SetPosition({0, 0});
        // The highlighted slot's frame stays pressed when the button is
        // released: only a highlight change moves it.
        for (int i = 0; i < 10; ++i) {
            if (ButtonBase* frame = AsButton(this, 1030 + i)) frame->SetLatched(true);
        }
    }
    void OnControlClick(UIControl* control) override {
        const int id = control->GetControlId();
        for (const int first : {1030, 1050, 1070}) {
            // Each block holds ten numbers: 1057 fails the 1030 block, matches 1050 and gives slot
            // 7.
            if (id >= first && id < first + 10) {
                // A click on the highlighted slot's frame would release it.
                if (id - first == highlighted) PressFrames(highlighted);
                else Highlight(id - first);
                return;
            }
        }
        switch (id) {
            case kPlayButton: Post(id, kEventPlay); break;
            case kOptionsButton: Post(id, kEventOptions); break;
            case kDeleteButton: Post(id, kEventDelete); break;
            case 1093: Post(id, kEventQuit); break;
            case 1095: Post(id, kEventRealm); break;
            case kCustomiseButton: Post(id, kEventCustomise); break;
            default: UIWindow::OnControlClick(control);
        }
    }
    // Posts the event even if the slot is already highlighted. The screen relies on this to select
    // a slot again when its summary arrives late.
    void Highlight(int slot) {
        PressFrames(slot);
        highlighted = slot;
        PostUIEvent(GetWindowId(), 1030 + slot, kEventSelect, slot, 0);
    }
    // Line 1 and line 2 of a slot; a slot with one line shows it 12 pixels
    // lower.
    void SetLines(int slot, const char* first, const char* second) {
        SetLabel(this, 1050 + slot, first);
        SetLabel(this, 1070 + slot, second != nullptr ? second : "");
        UIControl* line1 = FindControlById(1050 + slot);
        UIControl* line2 = FindControlById(1070 + slot);
        if (line1 == nullptr || line2 == nullptr) return;
        // The template's height is remembered once, so repeated calls do not add up. From a height
        // of 100, an empty slot moves to 112, a character goes back to 100 and a new empty one
        // gives 112 again.
        if (!baseY[slot].has) baseY[slot] = {true, line1->GetPosition().y};
        line1->SetPosition({line1->GetPosition().x, baseY[slot].y + (second == nullptr && first[0] != '\0' ? 12 : 0)});
        line2->SetDisabled(second == nullptr);
    }
    int highlighted = -1;

private:
    void Post(int id, int event) { PostUIEvent(GetWindowId(), id, event, 0, 0); }
    // Presses one frame and releases the other nine; a number outside 0-9 releases all ten.
    void PressFrames(int slot) {
        for (int i = 0; i < 10; ++i) {
            if (ButtonBase* frame = AsButton(this, 1030 + i)) frame->SetPressed(i == slot);
        }
    }
    struct Base {
        // Needed because 0 is itself a possible height.
        bool has = false;
        int y = 0;
    };
    Base baseY[10];
};

// A confirmation with a confirm and a cancel button posting two events.
class ConfirmWindow : public UIWindow {
public:
    ConfirmWindow(const WindowDef& def, UITemplateStore& store, int confirm, int cancel)
        : UIWindow(def, store), confirmEvent(confirm), cancelEvent(cancel) {
        SetPosition({387, 302});
    }
    void OnControlClick(UIControl* control) override {
        const int id = control->GetControlId();
        if (id == kConfirmButton) PostUIEvent(GetWindowId(), id, confirmEvent, 0, 0);
        else if (id == kCancelButton) PostUIEvent(GetWindowId(), id, cancelEvent, 0, 0);
        else UIWindow::OnControlClick(control);
    }
    // Called before the window is shown again, so a button pressed last time does not still look
    // pressed.
    void ClearHighlights() {
        for (const int id : {kConfirmButton, kCancelButton}) {
            if (ButtonBase* button = AsButton(this, id)) button->SetPressed(false);
        }
    }

private:
    int confirmEvent;
    int cancelEvent;
};

// Its confirm event alone does not delete: the screen also requires the typed YES.
class DeleteConfirmWindow : public ConfirmWindow {
public:
    DeleteConfirmWindow(const WindowDef& def, UITemplateStore& store)
        : ConfirmWindow(def, store, kEventDeleteConfirmed, kEventDeleteCancelled) {}
};

class QuitConfirmWindow : public ConfirmWindow {
public:
    QuitConfirmWindow(const WindowDef& def, UITemplateStore& store)
        : ConfirmWindow(def, store, kEventQuitConfirmed, kEventQuitCancelled) {}
};

class OkWindow : public UIWindow {
public:
    OkWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) { SetPosition({352, 302}); }
    void OnControlClick(UIControl* control) override {
        if (control->GetControlId() == kConfirmButton) PostUIEvent(GetWindowId(), kConfirmButton, kEventOk, 0, 0);
        else UIWindow::OnControlClick(control);
    }
};

}  // namespace character_select
