/*
 * Runs the character selection as a screen object held by the owner of the pre-game screens and
 * driven through the free functions at the end. Creating it stores the wanted slot and builds the
 * stage, scene and windows; slot summaries may arrive before or after a slot is chosen. Clicks
 * make the windows post events, which Update drains into state changes and a result code that it
 * returns once. Playing, deleting and showing another figure are left to whoever receives that
 * code. A few values are globals, so they can be set or read while no screen exists.
 */
#include "ui/pregame/screens/character_select_screen.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "game/state/settings/character_versions.h"
#include "game/state/settings/menu_options.h"
#include "game/world/tables/creature_tables.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/widgets/label.h"
#include "ui/pregame/creation/class_catalog.h"
#include "ui/pregame/figures/figure_conversion.h"
#include "ui/pregame/figures/preview_look.h"
#include "ui/pregame/frame/pregame_input.h"
#include "ui/pregame/frame/pregame_stage.h"
#include "ui/pregame/screens/character_scene.h"
#include "ui/pregame/screens/character_select_windows.h"
#include "ui/pregame/screens/model_race.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "ui/windows/options/figure_version_window.h"
#include "ui/windows/options/pregame_keyboard_window.h"
#include "ui/windows/options/pregame_options_window.h"
#include "util/string_table.h"

namespace character_select {

constexpr int kOptionsWidth = 750;
constexpr int kOptionsHeight = 550;

int g_serverRuleType = 0;
// Read when Build makes the options window, so a later change does not reach Build until the next
// screen is created.
PregameOptionsEnvironment g_optionsEnvironment;

const PregameOptionsEnvironment& OptionsEnvironment() { return g_optionsEnvironment; }

// The races of realms 1, 2 and 3 as the figure-version window lists them.
std::array<std::vector<FigureVersionRace>, 3> CatalogueRaces() {
    // Index 0 holds realm 1, so realm 3 goes to index 2. The fields are taken over before the
    // catalog is built for the next realm.
    std::array<std::vector<FigureVersionRace>, 3> realms;
    ClassCatalog catalog;
    for (int realm = 1; realm <= 3; ++realm) {
        catalog.Build(realm);
        for (const auto& race : catalog.races) {
            realms[static_cast<std::size_t>(realm - 1)].push_back(
                FigureVersionRace{race->id, race->name, race->nameId, race->newFiguresOnly != 0});
        }
    }
    return realms;
}
// Written when Play is pressed on an empty slot. It is a global because the creation screen reads
// it independently of this screen object; it is 1 until the first hand-over.
int g_handedRealmChangeFlag = 1;
bool g_3dScreenUp = false;

class CharacterSelectScreen : public PregameScreen {
public:
    CharacterSelectScreen() : stage({-0.6f, 0.6f, 0.45f, -0.45f, 4.0f, 3200.0f}) {}

    // Builds the scene first, then the windows one by one, and stops at the first window that
    // fails. The windows after it stay null, which is why the other methods test their pointers
    // before use. The field selected must be set beforehand.
    void Build(int realm) {
        summaries.fill(Stored{});
        stage.SetBackground(kCharacterSceneBackground.r, kCharacterSceneBackground.g, kCharacterSceneBackground.b);
        scene = std::make_unique<CharacterScene>(stage.Scene(), stage.Camera(), realm,
                                                 ShadowTextureExponent(MenuOptions().shadow));
        if (!BuildPregameWindow(stage, "character_selection", "m_characterSelectionWindow", selection)) return;
        // This posts a select event that the first Update handles. If the slot's summary is not
        // there by then, Select just keeps the number and SetSummary highlights the slot again
        // later.
        if (selected >= 0) selection->Highlight(selected);
        if (!BuildPregameWindow(stage, "keyboard_config", "m_keyboardConfigWindow", keyboard)) return;
        keyboard->SetVisible(false);
        if (!BuildPregameWindow(stage, "fig_version_config", "m_figureVersionConfigWindow", figureVersions,
                                CatalogueRaces()))
            return;
        figureVersions->SetVisible(false);
        if (!BuildPregameWindow(stage, "quit_confirm", "m_quitConfirmWindow", quitConfirm)) return;
        quitConfirm->SetVisible(false);
        if (!BuildPregameWindow(stage, "delete_confirm", "m_deleteConfirmWindow", deleteConfirm)) return;
        deleteConfirm->SetVisible(false);
        if (!BuildPregameWindow(stage, "ok", "m_okWindow", ok)) return;
        ok->SetVisible(false);
        optionsDef.width = kOptionsWidth;
        optionsDef.height = kOptionsHeight;
        options = std::make_unique<PregameOptionsWindow>(optionsDef, stage.Templates(), OptionsEnvironment());
        options->ResetEditFlags();
        options->LoadValues();
        options->SetVisible(false);
        // The button starts with the text for an empty slot; Select changes it once a slot with a
        // known summary is chosen.
        stage.Bindings().SetText("play_create_text", GetGameText("Create Character", 1986));
    }

    // Tells three cases apart: null means nothing is known of the slot, a blank name means a known
    // empty slot, and a name means a character. The slot must be 0-9, which Pregame_SetSlotSummary
    // checks. Summaries are stored even when the selection window is missing.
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
        // The level is formatted on its own because it becomes the first argument of the location
        // text. With the texts written here, level 12 gives "Level 12" and then "Level 12 in"
        // followed by the location.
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

    // Works through one frame: realm buttons, window tick, events, scene, drawing. Events come
    // before the scene and the drawing, so a window opened by a click is already visible in the
    // same frame.
    int Update(float clock) {
        if (refreshPending) {
            // Looked at after summaries change, not every frame. With rule 0 and one named slot,
            // buttons 1095 and 1096 turn grey and the flag becomes 0; with rule 1 or 3 the flag is
            // 1 whatever the slots hold.
            if (g_serverRuleType == 1 || g_serverRuleType == 3) {
                realmChangeFlag = 1;
            } else if (AnyNamed()) {
                for (const int id : kRealmButtons) Grey(selection.get(), id, true);
                realmChangeFlag = 0;
            }
            refreshPending = false;
        }
        // The options and key windows hold hundreds of controls and no bound
        // values: they are ticked only while shown.
        stage.Tick({selection.get(), ShownOrNull(options.get()), ShownOrNull(keyboard.get()), quitConfirm.get(),
                    deleteConfirm.get(), ok.get()});
        DrainEvents();
        if (scene) scene->Update(clock);
        Draw();
        // Returns the code and clears it, so each one is reported once. There is room for a single
        // code: if two events of a frame set one, the later wins.
        return std::exchange(result, 0);
    }

    // Escape (27) works at any time; other keys count only while the delete confirmation is
    // visible. There the letters Y, E, S must come in that order, in either case.
    void KeyChar(int c) {
        if (c == 27) {
            Escape();
            return;
        }
        if (!Visible(deleteConfirm.get())) return;
        // Subtracting 32 turns an ASCII lower-case letter into its capital: 'y' is 121 and becomes
        // 89, 'Y'.
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        PregameTextBindings& bindings = stage.Bindings();
        // deleteTyping is the number of letters accepted so far. A wrong key neither advances nor
        // resets it: y, x, e, s gives 1, 1, 2, 3, and the S enables the confirm button.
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

    // Gives the event to one window, the first visible one in the order below, so an open window
    // keeps clicks from those behind it. The slot list gets the mouse when none of the others is
    // visible.
    void Mouse(int x, int y, int kind) {
        if (kind > 10) return;
        // A press while the keys are configured may be the binding.
        if (Visible(keyboard.get()) && kind % 2 == 1) keyboard->OnMouseButtonDown(UIPoint{x, y}, kind);
        UIWindowBase* const order[] = {ok.get(), quitConfirm.get(), deleteConfirm.get(), keyboard.get(),
                                       figureVersions.get()};
        for (UIWindowBase* window : order) {
            if (Visible(window)) {
                ForwardMouse(*window, x, y, kind, window == keyboard.get() || window == figureVersions.get());
                return;
            }
        }
        if (Visible(options.get())) {
            // The options window takes a left press through PressAt; the other kinds go the common
            // way.
            if (kind == kPregameLeftPress) options->PressAt(UIPoint{x, y});
            else ForwardMouse(*options, x, y, kind, false);
            return;
        }
        if (selection) ForwardMouse(*selection, x, y, kind, false);
    }

    // Falls back to a blank summary for -1 or a slot out of range, so callers can test name[0]
    // without checking the slot first. The fallback is static because a reference is returned.
    const SlotSummary& Selected() const {
        static const SlotSummary kEmpty;
        return selected >= 0 && selected < 10 ? summaries[static_cast<std::size_t>(selected)].summary : kEmpty;
    }

    struct Stored {
        SlotSummary summary;
        // True once a summary has arrived, even for an empty slot. The name cannot tell this,
        // since it is blank both before arrival and for an empty slot.
        bool shown = false;
    };
    // Declared before the scene and the windows, which are built from it. Members are destroyed in
    // reverse order, so the stage outlives them.
    PregameStage stage;
    std::array<Stored, 10> summaries;
    // A nonzero mark enables the customise button. Select reads it, so a mark changed afterwards
    // shows at the slot's next selection.
    std::uint8_t changeMarks[10] = {};
    // -1 while no slot is chosen. It may name a slot whose summary has not arrived.
    int selected = -1;
    int realmChangeFlag = 1;
    std::unique_ptr<CharacterScene> scene;

private:
    static bool Visible(const UIWindowBase* window) { return window != nullptr && window->IsVisible(); }
    static UIWindowBase* ShownOrNull(UIWindowBase* window) { return Visible(window) ? window : nullptr; }

    bool AnyNamed() const {
        for (const Stored& stored : summaries) {
            if (stored.summary.name[0] != '\0') return true;
        }
        return false;
    }

    // Acts on the first branch that matches, so one press closes at most one window. With nothing
    // open, the first press brings up the quit confirmation and a second one accepts it with
    // kSelectQuit. On the delete confirmation Escape cancels.
    void Escape() {
        if (Visible(quitConfirm.get())) {
            result = kSelectQuit;
        } else if (Visible(deleteConfirm.get())) {
            deleteConfirm->SetVisible(false);
        } else if (Visible(keyboard.get()) && !keyboard->IsWaitingForKey()) {
            keyboard->SetVisible(false);
        } else if (Visible(figureVersions.get())) {
            figureVersions->SetVisible(false);
        } else if (Visible(options.get())) {
            options->SetVisible(false);
            PressOptionsButton(false);
        } else if (quitConfirm) {
            quitConfirm->ClearHighlights();
            quitConfirm->SetVisible(true);
        }
    }

    void DrainEvents() {
        UIEvent event;
        // The count is read again after each event, so an event posted while another is handled is
        // still dealt with in this frame.
        while (stage.Events().GetCount() > 0) {
            stage.Events().PopFront(event);
            HandleEvent(event);
        }
    }

    // Turns window events into state changes, result codes or both. Codes set here leave through
    // the return value of the same Update.
    void HandleEvent(const UIEvent& event) {
        PregameTextBindings& bindings = stage.Bindings();
        switch (event.eventId) {
            case kEventPlay:
                if (selected < 0 || selected > 9) break;
                // One button serves two purposes: a named slot plays, a known empty slot creates.
                // A slot whose summary has not arrived does neither.
                if (Selected().name[0] != '\0') result = kSelectPlay;
                else if (summaries[static_cast<std::size_t>(selected)].shown) {
                    // Handed over before the create code is returned, so
                    // Pregame_GetRealmChangeFlag already gives this screen's value when the caller
                    // acts on it.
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
                    // The confirm button stays grey until KeyChar has taken the S of YES.
                    Grey(deleteConfirm.get(), kConfirmButton, true);
                    deleteConfirm->SetVisible(true);
                }
                // Letters typed into an earlier, cancelled confirmation must not count towards
                // this one.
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
            case kEventOptions: OpenOptions(); break;
            case kEventOptionsAccepted:
                // The window's choices are stored first, then saved, and the creature tables are
                // loaded after that. The figure-changed code tells the caller that the shown
                // figure may need building again.
                if (figureVersions) figureVersions->StoreFigureVersions();
                SaveCharacterVersions();
                LoadCreatureTables(true);
                CloseOptions();
                result = kSelectFigureChanged;
                break;
            case kEventOptionsClosed: CloseOptions(); break;
            case kEventFigureVersionLeft:
            case kEventFigureVersionRight:
                // Accepts the horse row, or rows 0-20 with a second parameter of 0 or 1; row 21 or
                // a second parameter of 2 is ignored unless the row is the horse row.
                if (figureVersions && (event.param1 == kHorseVersionRow ||
                                       (event.param1 >= 0 && event.param1 <= 20 && event.param2 >= 0 &&
                                        event.param2 <= 1)))
                    figureVersions->RefreshFigureVersionTexts();
                break;
            case kEventShowKeyboard: Show(keyboard.get(), true); break;
            case kEventHideKeyboard:
            case kEventHideKeyboard2: Show(keyboard.get(), false); break;
            case kEventShowFigureVersions: Show(figureVersions.get(), true); break;
            case kEventHideFigureVersions: Show(figureVersions.get(), false); break;
            case kEventDeleteConfirmed:
                // A second check beside the grey button: without all three letters the event has
                // no effect.
                if (deleteTyping != 3) break;
                // The realm buttons were already looked at earlier in this Update, so this request
                // is served by the next one.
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

    // Loads the figure versions even though their window stays hidden, because accepting the
    // options stores them whether or not that window was opened.
    void OpenOptions() {
        if (figureVersions) {
            figureVersions->LoadFigureVersions();
            figureVersions->RefreshFigureVersionTexts();
        }
        if (!options) return;
        options->ResetEditFlags();
        options->LoadValues();
        options->SetVisible(true);
        PressOptionsButton(true);
    }

    void CloseOptions() {
        Show(options.get(), false);
        PressOptionsButton(false);
    }

    // Keeps the options button pressed for as long as the options window is open. Each path that
    // closes the window has to release it, as CloseOptions and Escape do.
    void PressOptionsButton(bool pressed) {
        if (ButtonBase* button = AsButton(selection.get(), kOptionsButton)) button->SetPressed(pressed);
    }

    // A slot whose summary has not arrived is only remembered.
    void Select(int slot) {
        if (slot < 0 || slot > 9) return;
        selected = slot;
        if (!summaries[static_cast<std::size_t>(slot)].shown) return;
        // Set for an empty slot too, so the caller can take away the previous character's figure.
        result = kSelectFigureChanged;
        if (Selected().name[0] != '\0') {
            // Customising needs a named slot with a nonzero change mark; deleting needs just the
            // name. Play is enabled in both branches because it also creates.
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

    // Draws from back to front: the slot list, at most one of the quit, delete and options
    // windows, then each visible one of the last three. The ok notice is drawn last and so lies on
    // top. If the frame cannot begin, nothing is drawn and EndFrame is not called.
    void Draw() {
        if (!stage.BeginFrame(true)) return;
        UIOverlay* overlay = stage.Overlay();
        if (selection) selection->Draw(overlay);
        for (UIWindowBase* modal : {static_cast<UIWindowBase*>(quitConfirm.get()),
                                    static_cast<UIWindowBase*>(deleteConfirm.get()),
                                    static_cast<UIWindowBase*>(options.get())}) {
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
    std::unique_ptr<PregameKeyboardWindow> keyboard;
    std::unique_ptr<FigureVersionWindow> figureVersions;
    // Declared before the options window built from it, so it is destroyed after that window.
    WindowDef optionsDef;
    std::unique_ptr<PregameOptionsWindow> options;
    std::unique_ptr<QuitConfirmWindow> quitConfirm;
    std::unique_ptr<DeleteConfirmWindow> deleteConfirm;
    std::unique_ptr<OkWindow> ok;
    // The pending CharacterSelectResult code; 0 means nothing to report.
    int result = 0;
    // Letters of YES accepted so far, 0-3; 3 allows the deletion.
    int deleteTyping = 0;
    // Asks the next Update to check the realm buttons again.
    bool refreshPending = false;
};

// Null while no selection screen lives, so the functions below test it on each call.
CharacterSelectScreen* Screen() { return LivePregameScreen<CharacterSelectScreen>(&PregameScreens::characterSelection); }

}  // namespace character_select

int Pregame_CreateCharacterSelect(int slot, int realm) {
    auto* screen = MakeLivePregameScreen<character_select::CharacterSelectScreen>(&PregameScreens::characterSelection);
    if (screen == nullptr) return 0;
    character_select::g_3dScreenUp = true;
    // Must come before Build, which highlights this slot.
    screen->selected = slot;
    screen->Build(realm);
    return 1;
}

int Pregame_DestroyCharacterSelect() {
    FreeLivePregameScreen(&PregameScreens::characterSelection);
    character_select::g_3dScreenUp = false;
    return 1;
}

int Pregame_UpdateCharacterSelect(float clock) { return character_select::Screen() ? character_select::Screen()->Update(clock) : 0; }

int Pregame_CharSelectMouseEvent(int x, int y, int kind) {
    if (!character_select::Screen()) return 0;
    character_select::Screen()->Mouse(x, y, kind);
    return 1;
}

// Needs the scene as well as the screen and gives 0 without either. The figure record is turned
// into a look before the scene shows it.
int Pregame_ShowSelectFigure(const SlotFigureRecord& figure) {
    if (!character_select::Screen() || !character_select::Screen()->scene) return 0;
    character_select::Screen()->scene->ShowFigure(LookOfFigureRecord(figure, UsesBaseModel(figure.model)));
    return 1;
}

int Pregame_GetSelectedFigureRecord(SlotFigureRecord* record) {
    if (!character_select::Screen()) return 0;
    if (record != nullptr) *record = character_select::Screen()->Selected().figure;
    return character_select::Screen()->selected;
}

int Pregame_SetSlotSummary(int slot, const SlotSummary* summary) {
    // SetSummary indexes its array without a check of its own, so the range is tested here.
    if (!character_select::Screen() || slot < 0 || slot >= 10) return 0;
    character_select::Screen()->SetSummary(slot, summary);
    return 1;
}

int Pregame_SetSlotChangeMark(int slot, int mark) {
    if (!character_select::Screen() || slot < 0 || slot >= 10) return 0;
    // Kept in one byte, so a mark of 256 would be stored as 0 and leave customising disabled.
    character_select::Screen()->changeMarks[slot] = static_cast<std::uint8_t>(mark);
    return 1;
}

// Gives -1 both without a screen and while no slot is selected; in the second case the copied
// summary is blank.
int Pregame_GetSelectedSlot(SlotSummary* summary) {
    if (!character_select::Screen()) return -1;
    if (summary != nullptr) *summary = character_select::Screen()->Selected();
    return character_select::Screen()->selected;
}

// True means that the screen exists, not that the character had an effect.
bool CharacterSelectKeyChar(int character) {
    if (!character_select::Screen()) return false;
    character_select::Screen()->KeyChar(character);
    return true;
}

// Gives the value of the last hand-over, not the live flag of a screen that is still open.
int Pregame_GetRealmChangeFlag() { return character_select::g_handedRealmChangeFlag; }

// Takes effect when the summaries are next checked; setting it does not itself ask for a check.
void Pregame_SetServerRuleType(int rule) { character_select::g_serverRuleType = rule; }

bool Pregame_3DScreenUp() { return character_select::g_3dScreenUp; }

void SetPregame3DScreenUp(bool up) { character_select::g_3dScreenUp = up; }

void Pregame_SetOptionsEnvironment(const PregameOptionsEnvironment& environment) {
    character_select::g_optionsEnvironment = environment;
}
