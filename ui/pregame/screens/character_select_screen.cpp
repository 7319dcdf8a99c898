#include "ui/pregame/screens/character_select_screen.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ui/framework/core/ui_window.h"
#include "ui/framework/widgets/label.h"
#include "ui/pregame/frame/pregame_input.h"
#include "ui/pregame/frame/pregame_stage.h"
#include "ui/pregame/screens/character_scene.h"
#include "ui/pregame/screens/model_race.h"
#include "util/string_table.h"

namespace {

enum SelectEvent : int {
    kEventPlay = 436,
    kEventOptions = 437,
    kEventDelete = 438,
    kEventCustomise = 439,
    kEventSelect = 440,
    kEventQuit = 441,
    kEventRealm = 443,
    kEventShowKeyboard = 446,
    kEventShowFigureVersions = 447,
    kEventHideKeyboard = 448,
    kEventHideKeyboard2 = 449,
    kEventHideFigureVersions = 452,
    kEventDeleteConfirmed = 457,
    kEventDeleteCancelled = 458,
    kEventQuitConfirmed = 459,
    kEventQuitCancelled = 460,
    kEventOk = 521,
};

constexpr int kPlayButton = 1090;
constexpr int kDeleteButton = 1092;
constexpr int kRealmButtons[] = {1095, 1096};
constexpr int kCustomiseButton = 1097;
constexpr int kConfirmButton = 1003;
constexpr int kCancelButton = 1004;

int g_serverRuleType = 0;
int g_handedRealmChangeFlag = 1;
bool g_3dScreenUp = false;

ButtonBase* AsButton(UIWindowBase* window, int id) {
    return window != nullptr ? dynamic_cast<ButtonBase*>(window->FindControlById(id)) : nullptr;
}

void SetLabel(UIWindowBase* window, int id, const char* text) {
    if (auto* label = dynamic_cast<Label*>(window->FindControlById(id))) label->SetText(-1, text);
}

void Grey(UIWindowBase* window, int id, bool grey) {
    UIControl* control = window != nullptr ? window->FindControlById(id) : nullptr;
    if (control == nullptr) return;
    control->SetDisabled(grey);
    if (auto* button = dynamic_cast<ButtonBase*>(control)) button->SetStateBits(ButtonBase::STATE_DISABLED, grey);
}

class CharacterSelectionWindow : public UIWindow {
public:
    CharacterSelectionWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) {
        SetPosition({0, 0});
    }
    void OnControlClick(UIControl* control) override {
        const int id = control->GetControlId();
        for (const int first : {1030, 1050, 1070}) {
            if (id >= first && id < first + 10) {
                // A click on the highlighted slot's frame would release it.
                if (id - first == highlighted) PressFrames(highlighted);
                else Highlight(id - first);
                return;
            }
        }
        switch (id) {
            case kPlayButton: Post(id, kEventPlay); break;
            case 1091: Post(id, kEventOptions); break;
            case kDeleteButton: Post(id, kEventDelete); break;
            case 1093: Post(id, kEventQuit); break;
            case 1095: Post(id, kEventRealm); break;
            case kCustomiseButton: Post(id, kEventCustomise); break;
            default: UIWindow::OnControlClick(control);
        }
    }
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
        if (!baseY[slot].has) baseY[slot] = {true, line1->GetPosition().y};
        line1->SetPosition({line1->GetPosition().x, baseY[slot].y + (second == nullptr && first[0] != '\0' ? 12 : 0)});
        line2->SetDisabled(second == nullptr);
    }
    int highlighted = -1;

private:
    void Post(int id, int event) { PostUIEvent(GetWindowId(), id, event, 0, 0); }
    void PressFrames(int slot) {
        for (int i = 0; i < 10; ++i) {
            if (ButtonBase* frame = AsButton(this, 1030 + i)) frame->SetPressed(i == slot);
        }
    }
    struct Base {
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
    void ClearHighlights() {
        for (const int id : {kConfirmButton, kCancelButton}) {
            if (ButtonBase* button = AsButton(this, id)) button->SetPressed(false);
        }
    }

private:
    int confirmEvent;
    int cancelEvent;
};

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

// The key configuration and figure-version windows of the options: shown and
// hidden by events.
class HiddenToolWindow : public UIWindow {
public:
    HiddenToolWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) {}
};

class CharacterSelectScreen {
public:
    CharacterSelectScreen() : stage({-0.6f, 0.6f, 0.45f, -0.45f, 4.0f, 3200.0f}) {}

    void Build(int realm) {
        summaries.fill(Stored{});
        stage.SetBackground(0.0784f, 0.0745f, 0.1373f);
        scene = std::make_unique<CharacterScene>(stage.Scene(), stage.Camera(), realm);
        if (!BuildPregameWindow(stage, "character_selection", "m_characterSelectionWindow", selection)) return;
        if (selected >= 0) selection->Highlight(selected);
        if (!BuildPregameWindow(stage, "keyboard_config", "m_keyboardConfigWindow", keyboard)) return;
        keyboard->SetVisible(false);
        if (!BuildPregameWindow(stage, "fig_version_config", "m_figureVersionConfigWindow", figureVersions)) return;
        figureVersions->SetVisible(false);
        if (!BuildPregameWindow(stage, "quit_confirm", "m_quitConfirmWindow", quitConfirm)) return;
        quitConfirm->SetVisible(false);
        if (!BuildPregameWindow(stage, "delete_confirm", "m_deleteConfirmWindow", deleteConfirm)) return;
        deleteConfirm->SetVisible(false);
        if (!BuildPregameWindow(stage, "ok", "m_okWindow", ok)) return;
        ok->SetVisible(false);
        stage.Bindings().SetText("play_create_text", GetGameText("Create Character", 1986));
    }

    void SetSummary(int slot, const SlotSummary* summary) {
        refreshPending = true;
        Stored& stored = summaries[static_cast<std::size_t>(slot)];
        if (summary == nullptr) {
            stored = Stored{};
            if (selection) selection->SetLines(slot, "", "");
            return;
        }
        stored.shown = true;
        if (summary->name[0] == '\0') {
            stored.summary = SlotSummary{};
            if (selection) selection->SetLines(slot, GetGameText("Empty", 76), nullptr);
            return;
        }
        stored.summary = *summary;
        char line1[160];
        char level[64];
        char line2[256];
        std::snprintf(line1, sizeof line1, GetGameText("%s the %s", 1927), summary->name, summary->className);
        std::snprintf(level, sizeof level, GetGameText("Level %d", 445), summary->level);
        if (summary->location[0] != '\0') {
            std::snprintf(line2, sizeof line2, GetGameText("%s in %s", 1928), level, summary->location);
        } else {
            std::snprintf(line2, sizeof line2, "%s", level);
        }
        if (selection) {
            selection->SetLines(slot, line1, line2);
            // The selected slot's character has arrived: selecting it again
            // shows its figure and buttons.
            if (slot == selected) selection->Highlight(slot);
        }
    }

    int Update(float clock) {
        if (refreshPending) {
            if (g_serverRuleType == 1 || g_serverRuleType == 3) {
                realmChangeFlag = 1;
            } else if (AnyNamed()) {
                for (const int id : kRealmButtons) Grey(selection.get(), id, true);
                realmChangeFlag = 0;
            }
            refreshPending = false;
        }
        stage.Tick({selection.get(), keyboard.get(), figureVersions.get(), quitConfirm.get(), deleteConfirm.get(),
                    ok.get()});
        DrainEvents();
        if (scene) scene->Update(clock);
        Draw();
        return std::exchange(result, 0);
    }

    void KeyChar(int c) {
        if (c == 27) {
            Escape();
            return;
        }
        if (!Visible(deleteConfirm.get())) return;
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        PregameTextBindings& bindings = stage.Bindings();
        if (upper == 'Y' && deleteTyping == 0) {
            bindings.SetText("delete_3_text", "Y");
            deleteTyping = 1;
        } else if (upper == 'E' && deleteTyping == 1) {
            bindings.SetText("delete_3_text", "Y E");
            deleteTyping = 2;
        } else if (upper == 'S' && deleteTyping == 2) {
            bindings.SetText("delete_2_text", GetGameText("YES confirmed", 2030));
            bindings.SetText("delete_3_text", GetGameText("Press delete to complete", 2031));
            Grey(deleteConfirm.get(), kConfirmButton, false);
            deleteTyping = 3;
        }
    }

    void Mouse(int x, int y, int kind) {
        if (kind > 10) return;
        if (Visible(keyboard.get()) && kind % 2 == 1) ForwardMouse(*keyboard, x, y, kind, true);
        UIWindowBase* const order[] = {ok.get(), quitConfirm.get(), deleteConfirm.get(), keyboard.get(),
                                       figureVersions.get()};
        for (UIWindowBase* window : order) {
            if (Visible(window)) {
                ForwardMouse(*window, x, y, kind, window == keyboard.get() || window == figureVersions.get());
                return;
            }
        }
        if (selection) ForwardMouse(*selection, x, y, kind, false);
    }

    const SlotSummary& Selected() const {
        static const SlotSummary kEmpty;
        return selected >= 0 && selected < 10 ? summaries[static_cast<std::size_t>(selected)].summary : kEmpty;
    }

    struct Stored {
        SlotSummary summary;
        bool shown = false;
    };
    PregameStage stage;
    std::array<Stored, 10> summaries;
    std::uint8_t changeMarks[10] = {};
    int selected = -1;
    int realmChangeFlag = 1;
    std::unique_ptr<CharacterScene> scene;

private:
    static bool Visible(const UIWindowBase* window) { return window != nullptr && window->IsVisible(); }

    bool AnyNamed() const {
        for (const Stored& stored : summaries) {
            if (stored.summary.name[0] != '\0') return true;
        }
        return false;
    }

    void Escape() {
        if (Visible(quitConfirm.get())) {
            result = kSelectQuit;
        } else if (Visible(deleteConfirm.get())) {
            deleteConfirm->SetVisible(false);
        } else if (Visible(keyboard.get())) {
            keyboard->SetVisible(false);
        } else if (Visible(figureVersions.get())) {
            figureVersions->SetVisible(false);
        } else if (quitConfirm) {
            quitConfirm->ClearHighlights();
            quitConfirm->SetVisible(true);
        }
    }

    void DrainEvents() {
        UIEvent event;
        while (stage.Events().GetCount() > 0) {
            stage.Events().PopFront(event);
            HandleEvent(event);
        }
    }

    void HandleEvent(const UIEvent& event) {
        PregameTextBindings& bindings = stage.Bindings();
        switch (event.eventId) {
            case kEventPlay:
                if (selected < 0 || selected > 9) break;
                if (Selected().name[0] != '\0') result = kSelectPlay;
                else if (summaries[static_cast<std::size_t>(selected)].shown) {
                    g_handedRealmChangeFlag = realmChangeFlag;
                    result = kSelectCreate;
                }
                break;
            case kEventDelete: {
                char line[96];
                std::snprintf(line, sizeof line, GetGameText("Deleting %s", 1984), Selected().name);
                bindings.SetText("delete_1_text", line);
                bindings.SetText("delete_2_text", GetGameText("Type YES to confirm", 1985));
                bindings.SetText("delete_3_text", "");
                if (deleteConfirm) {
                    deleteConfirm->ClearHighlights();
                    Grey(deleteConfirm.get(), kConfirmButton, true);
                    deleteConfirm->SetVisible(true);
                }
                deleteTyping = 0;
                break;
            }
            case kEventCustomise: result = kSelectCustomise; break;
            case kEventSelect: Select(event.param1); break;
            case kEventQuit:
                if (quitConfirm) {
                    quitConfirm->ClearHighlights();
                    quitConfirm->SetVisible(true);
                }
                break;
            case kEventRealm: result = kSelectChangeRealm; break;
            case kEventShowKeyboard: Show(keyboard.get(), true); break;
            case kEventHideKeyboard:
            case kEventHideKeyboard2: Show(keyboard.get(), false); break;
            case kEventShowFigureVersions: Show(figureVersions.get(), true); break;
            case kEventHideFigureVersions: Show(figureVersions.get(), false); break;
            case kEventDeleteConfirmed:
                if (deleteTyping != 3) break;
                refreshPending = true;
                Show(deleteConfirm.get(), false);
                result = kSelectDelete;
                break;
            case kEventDeleteCancelled: Show(deleteConfirm.get(), false); break;
            case kEventQuitConfirmed: result = kSelectQuit; break;
            case kEventQuitCancelled: Show(quitConfirm.get(), false); break;
            case kEventOk: Show(ok.get(), false); break;
            default: break;
        }
    }

    static void Show(UIWindowBase* window, bool show) {
        if (window != nullptr) window->SetVisible(show);
    }

    // A slot whose summary has not arrived is only remembered.
    void Select(int slot) {
        if (slot < 0 || slot > 9) return;
        selected = slot;
        if (!summaries[static_cast<std::size_t>(slot)].shown) return;
        result = kSelectFigureChanged;
        if (Selected().name[0] != '\0') {
            Grey(selection.get(), kCustomiseButton, changeMarks[slot] == 0);
            Grey(selection.get(), kDeleteButton, false);
            Grey(selection.get(), kPlayButton, false);
            stage.Bindings().SetText("play_create_text", GetGameText("Play", 2008));
        } else {
            Grey(selection.get(), kCustomiseButton, true);
            Grey(selection.get(), kDeleteButton, true);
            Grey(selection.get(), kPlayButton, false);
            stage.Bindings().SetText("play_create_text", GetGameText("Create Character", 1986));
        }
    }

    void Draw() {
        if (!stage.BeginFrame(true)) return;
        UIOverlay* overlay = stage.Overlay();
        if (selection) selection->Draw(overlay);
        for (UIWindowBase* modal : {static_cast<UIWindowBase*>(quitConfirm.get()),
                                    static_cast<UIWindowBase*>(deleteConfirm.get())}) {
            if (Visible(modal)) {
                modal->Draw(overlay);
                break;
            }
        }
        for (UIWindowBase* window : {static_cast<UIWindowBase*>(keyboard.get()),
                                     static_cast<UIWindowBase*>(figureVersions.get()),
                                     static_cast<UIWindowBase*>(ok.get())}) {
            if (Visible(window)) window->Draw(overlay);
        }
        stage.EndFrame();
    }

    std::unique_ptr<CharacterSelectionWindow> selection;
    std::unique_ptr<HiddenToolWindow> keyboard;
    std::unique_ptr<HiddenToolWindow> figureVersions;
    std::unique_ptr<QuitConfirmWindow> quitConfirm;
    std::unique_ptr<DeleteConfirmWindow> deleteConfirm;
    std::unique_ptr<OkWindow> ok;
    int result = 0;
    int deleteTyping = 0;
    bool refreshPending = false;
};

std::unique_ptr<CharacterSelectScreen>& Screen() {
    static std::unique_ptr<CharacterSelectScreen> screen;
    return screen;
}

}  // namespace

int Pregame_CreateCharacterSelect(int slot, int realm) {
    Screen() = std::make_unique<CharacterSelectScreen>();
    g_3dScreenUp = true;
    Screen()->selected = slot;
    Screen()->Build(realm);
    return 1;
}

int Pregame_DestroyCharacterSelect() {
    Screen().reset();
    g_3dScreenUp = false;
    return 1;
}

int Pregame_UpdateCharacterSelect(float clock) { return Screen() ? Screen()->Update(clock) : 0; }

int Pregame_CharSelectMouseEvent(int x, int y, int kind) {
    if (!Screen()) return 0;
    Screen()->Mouse(x, y, kind);
    return 1;
}

int Pregame_ShowSelectFigure(int model, int sizeChoice) {
    if (!Screen() || !Screen()->scene) return 0;
    Screen()->scene->ShowFigure(model, sizeChoice, UsesBaseModel(model));
    return 1;
}

int Pregame_GetSelectedFigureRecord(SlotFigureRecord* record) {
    if (!Screen()) return 0;
    if (record != nullptr) *record = Screen()->Selected().figure;
    return Screen()->selected;
}

int Pregame_SetSlotSummary(int slot, const SlotSummary* summary) {
    if (!Screen() || slot < 0 || slot >= 10) return 0;
    Screen()->SetSummary(slot, summary);
    return 1;
}

int Pregame_SetSlotChangeMark(int slot, int mark) {
    if (!Screen() || slot < 0 || slot >= 10) return 0;
    Screen()->changeMarks[slot] = static_cast<std::uint8_t>(mark);
    return 1;
}

int Pregame_GetSelectedSlot(SlotSummary* summary) {
    if (!Screen()) return -1;
    if (summary != nullptr) *summary = Screen()->Selected();
    return Screen()->selected;
}

bool CharacterSelectKeyChar(int character) {
    if (!Screen()) return false;
    Screen()->KeyChar(character);
    return true;
}

int Pregame_GetRealmChangeFlag() { return g_handedRealmChangeFlag; }

void Pregame_SetServerRuleType(int rule) { g_serverRuleType = rule; }

bool Pregame_3DScreenUp() { return g_3dScreenUp; }

void SetPregame3DScreenUp(bool up) { g_3dScreenUp = up; }
