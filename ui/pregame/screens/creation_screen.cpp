/*
 * Runs the 3D character creation screen: a race and class page, then an appearance page, with an
 * OK box that can cover both. Window clicks are posted as numbered UI events, which Update drains
 * into HandleEvent; that changes the realm's CreationChoices record and the text bindings. Work
 * for the caller, such as checking the name or rebuilding the figure, is left in one pending
 * action that Update returns and clears. The free functions at the end are the way in from
 * outside; they look up the live screen and report 0, false, -1 or an empty text when there is
 * none. The screen must be created before the others have an effect.
 */
#include "ui/pregame/screens/creation_screen.h"

#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include <cstdio>
#include <memory>

#include "engine/core/math/ni_xform.h"
#include "engine/render/camera/ni_camera.h"
#include "game/state/settings/character_versions.h"
#include "game/state/settings/menu_options.h"
#include "game/state/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/pregame/creation/appearance_layout.h"
#include "ui/pregame/creation/class_catalog.h"
#include "ui/pregame/creation/creation_camera.h"
#include "ui/pregame/creation/name_table.h"
#include "ui/pregame/figures/preview_look.h"
#include "ui/pregame/frame/pregame_input.h"
#include "ui/pregame/frame/pregame_stage.h"
#include "ui/pregame/screens/character_scene.h"
#include "ui/pregame/screens/character_select_screen.h"
#include "ui/pregame/screens/customize_window.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "util/stream/archive_entry_stream.h"
#include "util/folders/data_folders.h"
#include "util/string_table.h"

namespace {

constexpr int kRaceButtons = 1014;
constexpr int kClassButtons = 1021;
constexpr int kGenderButtons = 1027;
constexpr int kRealmButton = 1053;
constexpr int kTutorialBox = 1079;
constexpr int kTutorialHelp = 1080;
// The class description: its bracketed subclass names and " [Auto Allocate
// Points]" are links numbered from 0.
constexpr int kClassText = 1055;
constexpr int kSubclassItemEvent = 472;
// One more than a name can hold: typing and random names both stop at kMaxNameLength - 1, that is
// 19 letters.
constexpr int kMaxNameLength = 20;
// Tested only when the player continues, so a shorter name may stand in the record while it is
// being typed.
constexpr int kMinNameLength = 3;
// A race id as RaceId() gives it, not the index of a race button.
constexpr int kZaziredTroll = 6;
// The Minotaur's head sits higher: its page starts farther out.
constexpr float kMinotaurDistance = 65.0f;

// A null window, an absent id or a control that is no button is passed over, so callers can run
// through a whole id range without testing each one.
void Press(UIWindowBase* window, int id, bool pressed) {
    if (window == nullptr) return;
    if (auto* button = dynamic_cast<ButtonBase*>(window->FindControlById(id))) button->SetPressed(pressed);
}

// A button holds its disabled state twice, in the control's flag and in its state bits; both are
// set here so that they agree.
void Enable(UIWindowBase* window, int id, bool enabled) {
    UIControl* control = window != nullptr ? window->FindControlById(id) : nullptr;
    if (control == nullptr) return;
    control->SetDisabled(!enabled);
    if (auto* button = dynamic_cast<ButtonBase*>(control)) button->SetStateBits(ButtonBase::STATE_DISABLED, !enabled);
}

void Show(UIWindowBase* window, int id, bool shown) {
    if (UIControl* control = window != nullptr ? window->FindControlById(id) : nullptr) control->SetVisible(shown);
}

// The race and class page's window: its clicks become events 461-475.
class CharacterCreationWindow : public UIWindow {
public:
    CharacterCreationWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) {
        SetPosition({0, 0});
    }
    // Turns a control id into an event with a zero-based index: a click on 1016 while another race
    // is selected posts 464 with 1016 - 1014 = 2. Clicks on the race, class or gender already
    // selected are dropped, because handling them again would reset the appearance or the subclass
    // choice.
    void OnControlClick(UIControl* control) override {
        const int id = control->GetControlId();
        // The value travels as param1, where HandleEvent reads it.
        auto post = [&](int event, int value) { PostUIEvent(GetWindowId(), id, event, value, 0); };
        if (id >= kRaceButtons && id < kRaceButtons + 7) {
            // Buttons beyond the catalog's races are hidden by SetUpButtons, and the visibility
            // test keeps their ids from being posted.
            if (id - kRaceButtons != race && control->IsVisible()) post(464, id - kRaceButtons);
        } else if (id >= kClassButtons && id < kClassButtons + 6) {
            if (id - kClassButtons != baseClass && control->IsVisible()) post(465, id - kClassButtons);
        } else if (id == kGenderButtons || id == kGenderButtons + 1) {
            if (id - kGenderButtons != gender) post(466, id - kGenderButtons);
        } else if (id >= 1031 && id <= 1038) {
            // Three rows of eight ids each give a stat index from 0 to 7: this one adds a point,
            // the next removes one and the third only shows the description. Id 1041, for example,
            // posts 468 with 1041 - 1039 = 2.
            post(467, id - 1031);
        } else if (id >= 1039 && id <= 1046) {
            post(468, id - 1039);
        } else if (id >= 1056 && id <= 1063) {
            post(469, id - 1056);
        } else if (TextArea* text = id == kClassText ? ControlCast::AsTextArea(control) : nullptr;
                   text != nullptr && text->GetClickedLink() >= 0) {
            // Reached only when a link was hit. A click on plain description text has a negative
            // link and falls through to the base class at the end of the switch.
            post(kSubclassItemEvent, text->GetClickedLink());
        } else if (id == kTutorialBox) {
            auto* box = dynamic_cast<ButtonBase*>(control);
            // The new state is the opposite of the present one, and the event carries the new
            // state. A control that is no button counts as switched on.
            const bool on = box == nullptr || !box->IsPressed();
            if (box != nullptr) box->SetPressed(on);
            post(474, on ? 1 : 0);
        } else {
            switch (id) {
                case 1002: post(463, 0); break;
                case 1003: post(462, 0); break;
                case 1013: post(461, 0); break;
                case 1052: post(470, 0); break;
                case kRealmButton: post(471, 0); break;
                case 1077:
                case 1078: post(473, 0); break;
                case kTutorialHelp: post(475, 0); break;
                default: UIWindow::OnControlClick(control);
            }
        }
    }
    // Presses the button at the index and releases the rest of the group, then remembers the index
    // so that OnControlClick can ignore a repeated click. An index outside the group leaves no
    // button pressed.
    void Select(int first, int count, int index, int& stored) {
        for (int i = 0; i < count; ++i) Press(this, first + i, i == index);
        stored = index;
    }
    // Copies of what the buttons show, -1 until the first Select. The choices themselves are in
    // the record, so a change there has to be followed by Select.
    int race = -1;
    int baseClass = -1;
    int gender = -1;
};

// The message box for ShowOk. Its control 1003 posts 521, which hides the box; the same control id
// on the race and class page means continue, so ids have a meaning only within their window.
class OkPopupWindow : public UIWindow {
public:
    OkPopupWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) { SetPosition({352, 302}); }
    void OnControlClick(UIControl* control) override {
        if (control->GetControlId() == 1003) PostUIEvent(GetWindowId(), 1003, 521, 0, 0);
        else UIWindow::OnControlClick(control);
    }
};

// Takes the id first and cuts it to the 16 bits that GetGameText expects.
std::string Localized(int id, const std::string& text) { return GetGameText(text.c_str(), static_cast<std::uint16_t>(id)); }

// Keeps the paragraphs for both genders (0) and those for the given one, stored one higher than
// the index: gender 1 takes paragraphs marked 0 or 2. Line breaks inside a paragraph become
// spaces, so the only breaks left are those between paragraphs.
std::string JoinParagraphs(const std::vector<DescriptionParagraph>& paragraphs, int gender) {
    std::string text;
    for (const DescriptionParagraph& paragraph : paragraphs) {
        if (paragraph.gender != 0 && paragraph.gender != gender + 1) continue;
        std::string part = Localized(paragraph.textId, paragraph.text);
        for (char& c : part) c = c == '\n' ? ' ' : c;
        if (!text.empty()) text += "\n";
        text += part;
    }
    return text;
}

// Copies by the stream's size, so the entry needs no terminator. An entry without data gives an
// empty string.
std::string ReadArchiveText(const char* entry, const char* archive) {
    ArchiveEntryStream stream(entry, archive);
    return stream.HasData() ? std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()))
                            : std::string();
}

// Holds the stage, the windows and the camera, but not the player's choices: these are in the
// record for the realm, which Record() looks up at each use. pageIndex decides which window gets
// the mouse and is drawn.
class CharacterCreationScreen : public PregameScreen {
public:
    CharacterCreationScreen(int realmNumber, bool customiseMode)
        : stage({-0.6f, 0.6f, 0.45f, -0.45f, 4.0f, 3200.0f}), realm(realmNumber), customise(customiseMode) {}

    // A reference to a record outside this object, so the choices can outlast the screen.
    // InitChoices relies on this when the screen is built again.
    CreationChoices& Record() const { return CreationChoicesOf(realm); }

    // The order matters. SetUpButtons needs the catalog, InitChoices needs the allowed classes
    // from SetUpButtons and the counts from choiceSets, and FillStatTable must follow InitChoices
    // because it sets the initialised flag that InitChoices tests. An early return leaves built
    // false, which Update turns into a request to leave.
    void Build() {
        stage.SetBackground(kCharacterSceneBackground.r, kCharacterSceneBackground.g, kCharacterSceneBackground.b);
        scene = std::make_unique<CharacterScene>(stage.Scene(), stage.Camera(), realm,
                                                 ShadowTextureExponent(MenuOptions().shadow));
        camera.Reset();
        PlaceCamera();
        if (!BuildPregameWindow(stage, "character_creation", "m_characterCreationWindow", page)) return;
        if (Pregame_GetRealmChangeFlag() == 0) {
            Enable(page.get(), kRealmButton, false);
            Enable(page.get(), 1066, false);
        }
        // Only the template's presence is tested; no window is made from it at this point.
        if (stage.FindTemplate("character_location") == nullptr) {
            LogPregameLine("Failed to get character_location window template");
            return;
        }
        if (!BuildPregameWindow(stage, "popup", "m_popupWindow", popup)) return;
        if (!BuildPregameWindow(stage, "ok", "m_okWindow", ok)) return;
        // Set once the three windows exist. Event handling runs only after this, which is why the
        // selection methods use page without a null test.
        built = true;
        catalog.Build(realm);
        stage.Bindings().SetText("class_label_text", Localized(catalog.titleId, catalog.title));
        SetUpButtons();
        choiceSets.Read(ReadArchiveText("fig3descriptions.csv", GetFolderPath(kInstallFolder, "localdata.mpk")));
        // In customise mode the record comes from an existing character through LoadFromSummary,
        // so no random choices are made and the race and class page is not filled.
        if (customise) return;
        InitChoices();
        UpdateClassButtons();
        SelectButtons();
        FillStatTable();
        ShowRaceDescription();
        ShowClassDescription();
        names.ReadFile("CharMan/names.dat");
        ShowStatDescription(0);
        if (!PregameTutorialInstalled()) {
            Show(page.get(), kTutorialBox, false);
            Show(page.get(), kTutorialHelp, false);
        }
    }

    // One frame: windows, events, camera, figure, drawing. If Build failed, the call returns what
    // was pending and leaves kCreationLeave for the next one, so the caller learns of the failure
    // through the normal action path.
    int Update(float clock) {
        if (!built) return std::exchange(action, kCreationLeave);
        stage.Tick({page.get(), customize.get(), popup.get(), ok.get()});
        UIEvent event;
        // Drained to the end before the camera moves, so clicks take effect in the frame drawn
        // below.
        while (stage.Events().GetCount() > 0) {
            stage.Events().PopFront(event);
            HandleEvent(event);
        }
        // lastClock starts at -1, which makes the first step zero seconds long instead of the
        // whole clock value.
        const float seconds = lastClock < 0.0f ? 0.0f : clock - lastClock;
        lastClock = clock;
        if (camera.Tick(seconds)) PlaceCamera();
        // Waits until here so that several figure changes since the last frame cost one refocus.
        if (refocus) Refocus();
        if (scene) scene->Update(clock);
        Draw();
        // Each request is handed out once. There is room for one only, so a later request in the
        // same frame replaces an earlier one.
        return std::exchange(action, kCreationNothing);
    }

    // Escape (27) leaves from either page. Other keys edit the name and count only on the race and
    // class page.
    void KeyChar(int c) {
        if (c == 27) {
            action = kCreationLeave;
            return;
        }
        if (pageIndex != 0) return;
        if (c == '\b') {
            if (!Record().name.empty()) Record().name.pop_back();
        } else if (c >= 32 && c <= 126) {
            // The printable range is only a first filter; AddNameChar goes on to keep letters
            // alone.
            AddNameChar(static_cast<char>(c));
        }
        ShowName();
    }

    void Mouse(int x, int y, int kind) {
        if (kind > 4) return;
        // While the OK box is up it takes the mouse input, so the page beneath cannot be clicked.
        if (okShown && ok) {
            ForwardMouse(*ok, x, y, kind, false);
            return;
        }
        UIWindowBase* window = pageIndex == 0 ? static_cast<UIWindowBase*>(page.get())
                                              : static_cast<UIWindowBase*>(customize.get());
        // A drag must begin inside the figure area, but once begun it follows the mouse anywhere.
        // A left press turns the figure and a right press zooms. The event still goes on to the
        // window below.
        if (pageIndex == 1) {
            if ((kind == kPregameLeftPress || kind == kPregameRightPress) && IsInFigureDragArea(x, y)) {
                turning = kind == kPregameLeftPress;
                zooming = kind == kPregameRightPress;
                lastX = x;
                lastY = y;
            } else if (kind == kPregameMouseMove && (turning || zooming)) {
                // Works on the distance since the last event, not since the press: a move from x
                // 400 to 406 turns by 6, and lastX then becomes 406 for the next one.
                if (turning) camera.Turn(x - lastX, y - lastY);
                if (zooming) camera.Zoom(y - lastY);
                lastX = x;
                lastY = y;
                PlaceCamera();
            } else if (kind == 2 || kind == 4) {
                turning = zooming = false;
                // Also ends the steady motion that events 501 to 504, 507 and 508 start, wherever
                // the mouse is by then.
                camera.yawMotion = camera.pitchMotion = camera.zoomMotion = 0;
            }
        }
        // The appearance window is made on demand, so it may not exist.
        if (window != nullptr) ForwardMouse(*window, x, y, kind, false);
    }

    void Wheel(int steps) {
        if (pageIndex == 1 && camera.Wheel(steps)) PlaceCamera();
    }

    // Receives the answer to the kCreationCheckName request that Continue made. An invalid name is
    // reported ahead of a duplicate one, and the appearance page opens only when both values are
    // 0.
    void NameVerdict(int invalid, int duplicate) {
        if (invalid != 0) {
            ShowOk(Localized(72, "You have entered an invalid name. Please enter a new name."));
        } else if (duplicate != 0) {
            ShowOk(Localized(73, "You have entered a duplicate name.Please enter a new name."));
        } else {
            OpenAppearancePage();
        }
    }

    // The page's window is built for the layout of the current race, gender
    // and choice set, and built again when that layout changes.
    void OpenAppearancePage() {
        pageIndex = 1;
        camera.appearancePage = true;
        ShowAppearanceTexts();
        // Taken after the race and gender are settled, since they decide between classic and new
        // figures and so the layout.
        const int layout = AppearanceLayoutFor(UsesNewFigures(), UsesTrollTattoos(), RaceId(), Counts());
        // With an unchanged layout the window is kept, and with it the locks the player has set.
        if (!customize || customize->Layout() != layout) {
            const WindowDef* def = stage.FindTemplate("character_customize_basic");
            if (def == nullptr) {
                LogPregameLine("Failed to get character_customize_basic window template");
                return;
            }
            // Destroys the old window before the new one is constructed. Assigning straight away
            // would have both alive for a moment on the same bindings.
            customize.reset();
            customize = std::make_unique<CharacterCustomizeWindow>(*def, stage.Templates(), stage.Bindings(), layout,
                                                                   !customise);
            customize->SetVisible(true);
            if (Pregame_GetRealmChangeFlag() == 0) customize->DisableRealm();
        }
        // The lock asked for by a race or gender change is applied here because the window may not
        // have existed when the choice was made.
        if (sizeLockPending) {
            customize->SetLocked(kLockSize, true);
            sizeLockPending = false;
        }
        RefreshAppearanceWindow();
        camera.Reset();
        // Set after the reset, so that the starting distance for this layout is the one that
        // holds.
        camera.distance = layout == kLayoutMinotaur ? kMinotaurDistance : CreationCamera::kMinDistance;
        PlaceCamera();
    }

    // The sliders and colours the window shows, from the record.
    void RefreshAppearanceWindow() {
        // Race and gender changes call this from the first page too, where the window may not have
        // been made yet.
        if (!customize) return;
        const CreationChoices& c = Record();
        // For classic figures only the hair colour is passed on; the shapes, eyes and skin below
        // belong to the new figures.
        if (!UsesNewFigures()) {
            customize->SetHairColour(c.classicColour);
            return;
        }
        for (int shape = 0; shape < 5; ++shape) customize->SetShape(shape, c.morphs[shape]);
        customize->SetEyeColour(c.eyeColour);
        customize->SetSkinTone(c.skinTone);
        customize->SetHairColour(c.hairColour);
    }

    // Null when the record's index lies outside the catalog, as race 0 does in an empty one.
    const RaceRecord* Race() const {
        const int index = CreationChoicesOf(realm).race;
        return index >= 0 && index < static_cast<int>(catalog.races.size()) ? catalog.races[index].get() : nullptr;
    }
    const BaseClassRecord* BaseClass() const {
        const int index = CreationChoicesOf(realm).baseClass;
        return index >= 0 && index < static_cast<int>(catalog.baseClasses.size()) ? catalog.baseClasses[index].get()
                                                                                  : nullptr;
    }
    // The record stores an index into the catalog; the id is what the character versions, layouts
    // and results work with.
    int RaceId() const { return catalog.RaceId(CreationChoicesOf(realm).race); }
    // 0 stands for no valid base class.
    int ClassId() const { return BaseClass() != nullptr ? BaseClass()->id : 0; }

    // Draws the look from the caller's bytes, while the race, gender and size that decide on a
    // refocus come from the record. Race ids count from 1 and the version table from 0, hence the
    // - 1.
    void ShowFigure(const unsigned char (&choice)[kAppearanceChoiceSize]) {
        const bool classicOnly = GetCharacterVersion(RaceId() - 1, Record().gender) == 0;
        if (scene) scene->ShowFigure(LookOfAppearanceChoice(choice, classicOnly));
        // A new race, gender or size puts the head elsewhere.
        const FigureLook look{Record().race, Record().gender, Record().size};
        // A change of face, hair or tattoo leaves the look equal and the camera where it is. The
        // refocus itself is done by the next Update.
        if (look != shownLook) refocus = true;
        shownLook = look;
    }

    // The camera looks at the head of the figure when zoomed in; a figure
    // without the head nodes keeps the default focus.
    void Refocus() {
        refocus = false;
        camera.headFocus = camera.defaultFocus;
        if (scene) scene->HeadFocus(camera.headFocus);
        PlaceCamera();
    }

    // Reads the world transform, which is current because PlaceCamera updates the camera after
    // each move.
    NiVec3 CameraPosition() const { return stage.Camera()->GetWorldTransform().m_kTranslate; }

    // Needs the catalog, since it searches there for the race whose id is the figure's model;
    // without a match the record keeps its race. The size, classic face and hair style count from
    // 1 in the summary and from 0 in the record.
    void LoadFromSummary(const SlotSummary& summary) {
        refocus = true;
        CreationChoices& c = Record();
        c.name = summary.name;
        for (int i = 0; i < static_cast<int>(catalog.races.size()); ++i) {
            if (catalog.races[i]->id == summary.figure.model) c.race = i;
        }
        c.classicColour = summary.figure.variant;
        // A stored 2 becomes 1, which ShowAppearanceTexts shows as Medium.
        c.size = summary.figure.sizeChoice - 1;
        c.classicFace = summary.figure.modelRow - 1;
        c.gender = summary.figure.gender;
        for (int i = 0; i < 5; ++i) c.morphs[i] = summary.figure.appearanceA[i];
        c.morphSpare = 4;
        c.face = summary.figure.appearanceB[0];
        c.tattoo = summary.figure.appearanceB[1];
        c.eyeColour = summary.figure.appearanceB[2];
        c.skinTone = summary.figure.appearanceB[3];
        c.hairColour = summary.figure.appearanceB[4];
        c.hairStyle = summary.figure.appearanceB[6] - 1;
        // The figure is not drawn from here: the caller gets this from the next Update and is
        // asked to supply it.
        action = kCreationRebuildFigure;
    }

    // Sets the box and the record together, without going through event 474.
    void SetTutorialFlag(int flag) {
        Press(page.get(), kTutorialBox, flag != 0);
        Record().tutorial = flag;
    }

    PregameStage stage;
    std::string okText;
    // While true, the OK box captures the mouse and its text is reported by
    // Pregame_CreationPopupText.
    bool okShown = false;
    // 0 is the race and class page, 1 the appearance page.
    int pageIndex = 0;
    // Which of the choice sets gives the names and counts on the appearance page; set from
    // outside.
    int choiceSet = 0;
    // The request that the next Update returns.
    int action = kCreationNothing;

private:
    // Names the buttons that the catalog can fill, hides the others, and works out which base
    // classes each race may take.
    void SetUpButtons() {
        for (int i = 0; i < 6; ++i) {
            const bool used = i < static_cast<int>(catalog.baseClasses.size());
            Show(page.get(), kClassButtons + i, used);
            if (used) {
                stage.Bindings().SetText("class_" + std::to_string(i) + "_text",
                                         Localized(catalog.baseClasses[i]->nameId, catalog.baseClasses[i]->name));
            }
        }
        allowance.assign(catalog.races.size(), {});
        for (int r = 0; r < 7; ++r) {
            const bool used = r < static_cast<int>(catalog.races.size());
            Show(page.get(), kRaceButtons + r, used);
            if (!used) continue;
            const RaceRecord& race = *catalog.races[r];
            stage.Bindings().SetText("race_" + std::to_string(r) + "_text", Localized(race.nameId, race.name));
            for (const ClassCombination& combination : race.combinations) {
                for (int b = 0; b < static_cast<int>(catalog.baseClasses.size()); ++b) {
                    // Stores the index of the base class, not its id, so that it matches the
                    // button number. A race has a combination for each of several subclasses of
                    // one base class, and the set folds these into one entry.
                    if (catalog.baseClasses[b]->id == combination.baseClassId) allowance[r].insert(b);
                }
            }
        }
    }

    // Keeps the choices of a record already in use. Otherwise gender and race are drawn first,
    // because PickRandomClass reads the race and DefaultAppearance reads both.
    void InitChoices() {
        CreationChoices& c = Record();
        if (c.initialised) return;
        c = CreationChoices{};
        c.gender = CrtRand() % 2;
        c.race = catalog.races.empty() ? 0 : CrtRand() % static_cast<int>(catalog.races.size());
        PickRandomClass();
        DefaultAppearance();
    }

    void PickRandomClass() {
        // The conditional yields a copy, as its other branch is a temporary; the reference keeps
        // that copy alive to the end of the method.
        const auto& allowed = allowance.empty() ? std::set<int>{} : allowance[Record().race];
        // With no allowed class the base class stays as it was, and the modulo below never divides
        // by zero.
        if (allowed.empty() || allowed.size() > 6) return;
        auto it = allowed.begin();
        // A set has no access by index, so the iterator is walked: a draw of 2 gives the third
        // allowed class.
        std::advance(it, CrtRand() % static_cast<int>(allowed.size()));
        Record().baseClass = *it;
    }

    // Disables the whole row first, so that classes allowed only to the previous race do not stay
    // enabled.
    void UpdateClassButtons() {
        for (int i = 0; i < 6; ++i) Enable(page.get(), kClassButtons + i, false);
        if (Record().race < static_cast<int>(allowance.size())) {
            for (const int b : allowance[Record().race]) Enable(page.get(), kClassButtons + b, true);
        }
    }

    // Brings the page into line with the record after InitChoices, whether the choices are new or
    // kept.
    void SelectButtons() {
        ShowName();
        page->Select(kRaceButtons, 7, Record().race, page->race);
        page->Select(kClassButtons, 6, Record().baseClass, page->baseClass);
        page->Select(kGenderButtons, 2, Record().gender, page->gender);
    }

    // A new record starts with an empty allocation and is marked as initialised; one in use goes
    // on with the allocation it has. The base values are filled in for the current race either
    // way.
    void FillStatTable() {
        CreationChoices& c = Record();
        if (!c.initialised) {
            c.stats = StatAllocation{};
            c.initialised = true;
        }
        c.stats.FillBase(Race());
        ShowStats();
    }

    void ShowStats() {
        const StatAllocation& stats = Record().stats;
        for (int i = 0; i < kStatCount; ++i) {
            const std::string n = std::to_string(i);
            stage.Bindings().SetText("stat_value_" + n + "_text", std::to_string(stats.Value(i)));
            // Grey for a stat without added points, amber for one that has some.
            if (stats.added[i] == 0) stage.Bindings().SetColor("stat_value_" + n + "_color", 0.88f, 0.88f, 0.88f, 1.0f);
            else stage.Bindings().SetColor("stat_value_" + n + "_color", 1.0f, 0.75f, 0.0f, 1.0f);
        }
        stage.Bindings().SetText("point_text", std::to_string(stats.left));
    }

    void ShowStatDescription(int stat) {
        if (stat < 0 || stat >= static_cast<int>(catalog.stats.size())) return;
        const StatDescription& d = *catalog.stats[static_cast<std::size_t>(stat)];
        stage.Bindings().SetText("stat_desc_label_text", Localized(d.nameId, d.name));
        stage.Bindings().SetText("stat_desc_text", Localized(d.descriptionId, d.description));
    }

    // Rule 1 allows gender 0 alone and rule 2 gender 1 alone; with another value both buttons
    // work. A restricted race also overwrites the record: rule 2 disables the first button and
    // sets gender to 2 - 1 = 1.
    void SetGenderButtons(int rule) {
        Enable(page.get(), kGenderButtons, rule != 2);
        Enable(page.get(), kGenderButtons + 1, rule != 1);
        if (rule == 1 || rule == 2) {
            Record().gender = rule - 1;
            page->Select(kGenderButtons, 2, Record().gender, page->gender);
        }
    }

    void ShowRaceDescription() {
        const RaceRecord* race = Race();
        if (race == nullptr) return;
        // Comes before the texts because it may change the gender by which the paragraphs are
        // picked. For the same reason the class description is refreshed after this method, not
        // before.
        SetGenderButtons(race->genderRule);
        stage.Bindings().SetText("race_desc_label_text", Localized(race->nameId, race->name));
        stage.Bindings().SetText("race_desc_text", JoinParagraphs(race->paragraphs, Record().gender));
    }

    // Relies on eligible, which ShowClassDescription fills for one race, class and gender; after a
    // change of these that method has to run first. Null means that there is nothing to highlight
    // or allocate.
    const ClassCombination* ChosenCombination() const {
        const RaceRecord* race = Race();
        const BaseClassRecord* base = BaseClass();
        if (race == nullptr || base == nullptr || subclassChoice >= static_cast<int>(eligible.size())) return nullptr;
        for (const ClassCombination& combination : race->combinations) {
            if (combination.baseClassId == base->id && combination.subclass == eligible[subclassChoice]) return &combination;
        }
        return nullptr;
    }

    // Builds the class text and, in the same pass, the list that gives its links their meaning.
    // The position of a name in the sentence is its position in eligible, so the two must be
    // filled in step.
    void ShowClassDescription() {
        const BaseClassRecord* base = BaseClass();
        const RaceRecord* race = Race();
        if (base == nullptr || race == nullptr) return;
        const int gender = Record().gender;
        std::string text = JoinParagraphs(base->paragraphs, gender);
        eligible.clear();
        std::vector<std::string> names;
        for (const ClassCombination& combination : race->combinations) {
            if (combination.baseClassId != base->id) continue;
            for (const SubclassRecord& sub : base->subclasses) {
                // Subclass 0 in a combination admits the subclasses of the base class in general,
                // and a gender rule of 0 admits both genders.
                if ((combination.subclass == 0 || sub.number == combination.subclass) &&
                    (sub.genderRule == 0 || sub.genderRule == gender + 1)) {
                    eligible.push_back(sub.number);
                    names.push_back(Localized(sub.nameId, sub.name));
                }
            }
        }
        if (!names.empty()) {
            text += GetGameText(" They can become a [", 2024);
            for (std::size_t i = 0; i < names.size(); ++i) {
                // Three names read "[A], [B], or [C]." and two read "[A], or [B].".
                if (i > 0) text += i + 1 == names.size() ? GetGameText("], or [", 2025) : "], [";
                text += names[i];
            }
            text += "].";
        }
        // A new race or gender can shorten the list; a choice past its end falls back to the first
        // entry.
        if (subclassChoice >= static_cast<int>(eligible.size())) subclassChoice = 0;
        if (subclassChoice < static_cast<int>(eligible.size())) {
            for (const SubclassRecord& sub : base->subclasses) {
                if (sub.number != eligible[subclassChoice]) continue;
                for (const DescriptionParagraph& paragraph : sub.paragraphs) {
                    text += text.empty() ? "" : "\n\n";
                    text += Localized(paragraph.textId, paragraph.text);
                }
                break;
            }
            // Becomes the link after the last name. With three subclasses the names are links 0 to
            // 2 and this is 3, which SelectSubclass recognises as eligible.size().
            text += GetGameText(" [Auto Allocate Points]", 2115);
        }
        stage.Bindings().SetText("class_desc_label_text", Localized(base->nameId, base->name));
        stage.Bindings().SetText("class_desc_text", text);
        // Last, since it looks up the combination through the list and choice settled above.
        ShowKeyStats();
    }

    // Greys all eight labels before colouring the key stats, so the highlights of the previous
    // class disappear. Keys without a stat index are skipped.
    void ShowKeyStats() {
        for (int i = 0; i < 8; ++i) stage.Bindings().SetColor("stat_" + std::to_string(i) + "_color", 0.88f, 0.88f, 0.88f, 1.0f);
        if (const ClassCombination* combination = ChosenCombination()) {
            for (const std::string& key : combination->keyStats) {
                const int stat = StatIndexFromKey(key);
                if (stat >= 0) stage.Bindings().SetColor("stat_" + std::to_string(stat) + "_color", 1.0f, 0.75f, 0.0f, 1.0f);
            }
        }
    }

    // Only letters are taken, the first in upper case and the rest in lower case, so typing "aNNa"
    // gives "Anna". At 19 letters further ones are ignored.
    void AddNameChar(char c) {
        std::string& name = Record().name;
        if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<int>(name.size()) >= kMaxNameLength - 1) return;
        name.push_back(static_cast<char>(name.empty() ? std::toupper(static_cast<unsigned char>(c))
                                                      : std::tolower(static_cast<unsigned char>(c))));
    }

    // The "<" marks the typing position on screen and is never part of the stored name.
    void ShowName() { stage.Bindings().SetText("name_edit", Record().name + "<"); }

    // The text is also kept in okText, because Pregame_CreationPopupText hands out a pointer to
    // it.
    void ShowOk(const std::string& text) {
        okText = text;
        okShown = true;
        stage.Bindings().SetText("ok_text", text);
        if (ok) ok->SetVisible(true);
    }

    // On the first page the checks run in order and the first failure is the one shown. Passing
    // them only asks for the name check; the page changes when NameVerdict gets the answer. On the
    // second page the request depends on whether an existing character is being customised.
    void Continue() {
        if (pageIndex == 0) {
            const CreationChoices& c = Record();
            if (c.stats.left != 0) return ShowOk(Localized(24, "You must use all your points!"));
            if (c.name.empty()) return ShowOk(Localized(25, "You must enter a name before continuing."));
            if (static_cast<int>(c.name.size()) < kMinNameLength) return ShowOk(Localized(26, "Your name is too short!"));
            action = kCreationCheckName;
            return;
        }
        if (customise) {
            action = kCreationCustomised;
            return;
        }
        // Clears the flag alone. The choices stay readable for Pregame_GetCreationResult, while
        // the next screen for this realm starts with new ones.
        Record().initialised = false;
        action = kCreationCreate;
    }

    // Both the figure setting and the character version for this race and gender have to allow the
    // new figures.
    bool UsesNewFigures() const {
        return SkellmoorFigures() != 0 && GetCharacterVersion(RaceId() - 1, Record().gender) != 0;
    }

    // The classic Zazired Troll wears a tattoo where other classic figures
    // have a hair colour.
    bool UsesTrollTattoos() const { return !UsesNewFigures() && realm == 2 && RaceId() == kZaziredTroll; }

    // The player object's Vampiir look keeps its eyes and skin.
    static bool Vampiir() { return GetGameObject(0).specialModel != 0; }

    // The lengths of the lists in the current choice set, which the choosing functions and the
    // layout work with.
    AppearanceCounts Counts() const {
        return {choiceSets.Count(choiceSet, kFaces), choiceSets.Count(choiceSet, kHairStyles),
                choiceSets.Count(choiceSet, kTattoos)};
    }

    void ShowAppearanceTexts() {
        const CreationChoices& c = Record();
        char line[64];
        if (UsesNewFigures()) {
            // These three arrays run in parallel; an entry added to one needs its partner in the
            // others and a higher loop limit.
            const char* keys[] = {"face_text", "hair_text", "tattoo_text", "height_text"};
            const int lists[] = {kFaces, kHairStyles, kTattoos, kSizes};
            const int values[] = {c.face, c.hairStyle, c.tattoo, c.size};
            for (int i = 0; i < 4; ++i) {
                // When the set has no name for the value, the text shown before stays.
                if (const std::string* name = choiceSets.Name(choiceSet, lists[i], values[i])) stage.Bindings().SetText(keys[i], *name);
            }
            for (int shape = 0; shape < 4; ++shape) {
                if (const std::string* name = choiceSets.Name(choiceSet, kShapes, shape)) {
                    stage.Bindings().SetText("morph_" + std::to_string(shape) + "_text", *name);
                }
            }
            return;
        }
        // Stored from 0 but shown from 1, so classicFace 0 reads as 1.
        if (UsesTrollTattoos()) std::snprintf(line, sizeof line, GetGameText("Tattoo %d", 2006), c.classicFace + 1);
        else std::snprintf(line, sizeof line, GetGameText("Face %d", 2007), c.classicFace + 1);
        stage.Bindings().SetText("face_text", line);
        std::snprintf(line, sizeof line, GetGameText("Hair Color %d", 2005), c.classicColour + 1);
        stage.Bindings().SetText("hair_color_text", line);
        const char* const sizes[] = {"Small", "Medium", "Large"};
        // Sizes 0 to 2 use texts 305 to 307; a value outside that range is shown as Medium, 306.
        stage.Bindings().SetText("height_text", GetGameText(sizes[c.size >= 0 && c.size < 3 ? c.size : 1],
                                                            static_cast<std::uint16_t>(305 + (c.size >= 0 && c.size < 3 ? c.size : 1))));
    }

    // The choosing functions return 0 when there is nothing to do, and otherwise the action
    // itself, which is passed on to the caller of Update.
    void Chosen(int result) {
        if (result == 0) return;
        ShowAppearanceTexts();
        action = result;
    }

    // Resets classic and new fields alike, so it does not matter which kind of figure the race
    // uses. The results of the choosing functions are ignored because a rebuild is requested at
    // the end anyway.
    void DefaultAppearance() {
        CreationChoices& c = Record();
        const bool fresh = UsesNewFigures();
        const AppearanceCounts counts = Counts();
        ChooseFace(c, fresh, counts, kChooseSet, 0);
        for (int& morph : c.morphs) morph = 4;
        c.eyeColour = 0;
        c.skinTone = 0;
        c.hairStyle = 0;
        c.hairColour = 0;
        c.tattoo = 0;
        c.classicColour = 0;
        c.classicFace = 0;
        // Size 1 is Medium.
        ChooseSize(c, kChooseSet, 1);
        ShowAppearanceTexts();
        action = kCreationRebuildFigure;
    }

    // Locked features are read from the window; without a window nothing is locked. The call to
    // the free function needs its leading "::", since this member has the same name and would
    // otherwise hide it.
    void RandomAppearance() {
        bool locked[kAppearanceLocks] = {};
        for (int kind = 0; kind < kAppearanceLocks; ++kind) locked[kind] = customize && customize->Locked(kind);
        ::RandomAppearance(Record(), UsesNewFigures(), UsesTrollTattoos(), Counts(), locked, customise);
        ShowAppearanceTexts();
        RefreshAppearanceWindow();
        action = kCreationRebuildFigure;
    }

    // The index must fit both the seven buttons and the catalog. Everything that depends on the
    // race then follows: allowed classes, base stats, gender rule, subclasses and a default
    // appearance.
    void SelectRace(int index) {
        if (index < 0 || index > 6 || index >= static_cast<int>(catalog.races.size())) return;
        Record().race = index;
        page->Select(kRaceButtons, 7, index, page->race);
        sizeLockPending = true;
        UpdateClassButtons();
        // The class is kept if the new race may take it and is drawn again only when it may not.
        if (allowance[index].count(Record().baseClass) == 0) {
            PickRandomClass();
            page->Select(kClassButtons, 6, Record().baseClass, page->baseClass);
        }
        FillStatTable();
        ShowRaceDescription();
        ShowClassDescription();
        DefaultAppearance();
        RefreshAppearanceWindow();
    }

    void SelectClass(int index) {
        if (index < 0 || index > 5 || index >= static_cast<int>(catalog.baseClasses.size())) return;
        Record().baseClass = index;
        page->Select(kClassButtons, 6, index, page->baseClass);
        // The old choice is a position in the previous class's list and means nothing in the new
        // one.
        subclassChoice = 0;
        ShowClassDescription();
    }

    // The class text is rebuilt as well, because subclasses can be limited to one gender. Stats
    // are left alone.
    void SelectGender(int index) {
        if (index < 0 || index > 1) return;
        Record().gender = index;
        page->Select(kGenderButtons, 2, index, page->gender);
        sizeLockPending = true;
        ShowRaceDescription();
        ShowClassDescription();
        DefaultAppearance();
        RefreshAppearanceWindow();
    }

    // The link after the last subclass allocates the points: with four eligible subclasses, items
    // 0 to 3 choose one and item 4 allocates. With no combination found, the stats stay as they
    // are.
    void SelectSubclass(int item) {
        if (item == static_cast<int>(eligible.size())) {
            if (const ClassCombination* combination = ChosenCombination()) Record().stats.Allocate(*combination);
            ShowStats();
            return;
        }
        subclassChoice = item;
        ShowClassDescription();
    }

    void LeaveToRealmSelection() {
        camera.Reset();
        PlaceCamera();
        action = kCreationToRealmSelection;
    }

    // Handles events from all the windows. Several ids share a case where different windows offer
    // the same command.
    void HandleEvent(const UIEvent& e) {
        CreationChoices& c = Record();
        const bool fresh = UsesNewFigures();
        const AppearanceCounts counts = Counts();
        switch (e.eventId) {
            case 461:
                // An empty result keeps the present name; a longer one is cut to the 19 letters
                // that typing allows.
                if (std::string name = RandomName(names, NameBlockForRace(realm, c.race)); !name.empty()) {
                    c.name = name.substr(0, kMaxNameLength - 1);
                }
                ShowName();
                break;
            case 462:
            case 476:
            case 511: Continue(); break;
            case 463:
            case 477:
            case 512: action = kCreationLeave; break;
            case 464: SelectRace(e.param1); break;
            case 465: SelectClass(e.param1); break;
            case 466: SelectGender(e.param1); break;
            case 467:
                c.stats.AddPoint(e.param1);
                ShowStats();
                ShowStatDescription(e.param1);
                break;
            case 468:
                c.stats.RemovePoint(e.param1);
                ShowStats();
                ShowStatDescription(e.param1);
                break;
            case 469: ShowStatDescription(e.param1); break;
            case 471:
            case 498:
            case 514: LeaveToRealmSelection(); break;
            case kSubclassItemEvent: SelectSubclass(e.param1); break;
            case 473:
                ShowOk(Localized(1983, "Under the description of the selected base class there is a list of classes "
                                       "available to this character. Clicking on a class will give you more "
                                       "information about it as well as highlight it's primary attributes."));
                break;
            case 474: c.tutorial = e.param1; break;
            case 475:
                ShowOk(Localized(2114, "A tutorial to familiarize new players with the world of Embervale is available "
                                       "upon first entering the game. Electing to participate in the tutorial will get "
                                       "players quickly up to speed with the interface, combat, interacting with "
                                       "players, and more."));
                break;
            case 478:
                // param2 names the shape and param1 its new value; the range test protects the
                // five-element array. The shape has its own action, separate from a full rebuild.
                if (e.param2 >= 0 && e.param2 < 5) {
                    c.morphs[e.param2] = e.param1;
                    action = kCreationShapeChanged;
                }
                break;
            case 479: Chosen(ChooseSize(c, kChooseSet, e.param1)); break;
            case 480: Chosen(ChooseSize(c, kChooseNext, 0)); break;
            case 481: Chosen(ChooseSize(c, kChoosePrevious, 0)); break;
            case 482: Chosen(ChooseFace(c, fresh, counts, kChooseSet, e.param1)); break;
            case 483: Chosen(ChooseFace(c, fresh, counts, kChooseNext, 0)); break;
            case 484: Chosen(ChooseFace(c, fresh, counts, kChoosePrevious, 0)); break;
            case 485: Chosen(ChooseHairStyle(c, counts, kChooseSet, e.param1)); break;
            case 486: Chosen(ChooseHairStyle(c, counts, kChooseNext, 0)); break;
            case 487: Chosen(ChooseHairStyle(c, counts, kChoosePrevious, 0)); break;
            case 488: Chosen(ChooseTattoo(c, fresh, counts, kChooseSet, e.param1)); break;
            case 489: Chosen(ChooseTattoo(c, fresh, counts, kChooseNext, 0)); break;
            case 490: Chosen(ChooseTattoo(c, fresh, counts, kChoosePrevious, 0)); break;
            case 491: Chosen(ChooseEyeColour(c, e.param1, Vampiir())); break;
            case 492: Chosen(ChooseSkinTone(c, e.param1, Vampiir())); break;
            case 493: Chosen(ChooseHairColour(c, fresh, kChooseSet, e.param1)); break;
            case 494: Chosen(ChooseHairColour(c, fresh, kChooseNext, 0)); break;
            case 495: Chosen(ChooseHairColour(c, fresh, kChoosePrevious, 0)); break;
            case 499:
            case 515:
                // The appearance window is only no longer drawn, not destroyed, so it can be used
                // again if the layout still fits.
                pageIndex = 0;
                camera.appearancePage = false;
                camera.Reset();
                PlaceCamera();
                break;
            case 500:
                camera.distance = CreationCamera::kMinDistance;
                PlaceCamera();
                break;
            case 501:
            // Gives 1 for event 501 and 2 for 502; pitch and zoom below follow the same pattern.
            // The motion goes on in camera.Tick until Mouse sets it back to 0.
            case 502: camera.yawMotion = e.eventId - 500; break;
            case 503:
            case 504: camera.pitchMotion = e.eventId - 502; break;
            case 505: RandomAppearance(); break;
            case 506:
                DefaultAppearance();
                RefreshAppearanceWindow();
                break;
            case 507:
            case 508: camera.zoomMotion = e.eventId - 506; break;
            case 516: OpenAppearancePage(); break;
            case 521:
                okShown = false;
                if (ok) ok->SetVisible(false);
                break;
            default: break;
        }
    }

    // Has to follow a change to the camera's values, which reach the stage only here. The update
    // recomputes the world transform that CameraPosition reads.
    void PlaceCamera() {
        const NiVec3 figure(kFigureX, kFigureY, kFigureZ);
        NiXform transform;
        transform.m_kRotate = camera.Rotation();
        transform.m_kTranslate = camera.Position(figure);
        stage.Camera()->SetLocalTransform(transform);
        stage.Camera()->RunUpdate(0.0f, false);
    }

    // The OK box is drawn last so that it lies over the page. When the frame cannot begin,
    // EndFrame is skipped too.
    void Draw() {
        if (!stage.BeginFrame(true)) return;
        UIOverlay* overlay = stage.Overlay();
        if (pageIndex == 0 && page) page->Draw(overlay);
        if (pageIndex == 1 && customize) customize->Draw(overlay);
        if (okShown && ok) ok->Draw(overlay);
        stage.EndFrame();
    }

    int realm;
    bool customise;
    bool built = false;
    // Set by a race or gender change and used up by OpenAppearancePage.
    bool sizeLockPending = false;
    bool turning = false;
    bool zooming = false;
    int lastX = 0;
    int lastY = 0;
    float lastClock = -1.0f;
    // A position in eligible, not a subclass number.
    int subclassChoice = 0;
    // The subclass numbers behind the links of the class text, in the order shown.
    std::vector<int> eligible;
    // For each race index, the base class indices it may take.
    std::vector<std::set<int>> allowance;
    ClassCatalog catalog;
    ChoiceSets choiceSets;
    NameTable names;
    CreationCamera camera;
    // The race, gender and size of the figure last shown (none at first).
    struct FigureLook {
        int race = -1;
        int gender = -1;
        int size = -1;
        bool operator==(const FigureLook&) const = default;
    };
    FigureLook shownLook;
    bool refocus = false;
    // Members are destroyed in reverse order, so the scene and the windows go before the stage
    // declared above them, whose scene, templates and bindings they were made with.
    std::unique_ptr<CharacterScene> scene;
    std::unique_ptr<CharacterCreationWindow> page;
    std::unique_ptr<CharacterCustomizeWindow> customize;
    std::unique_ptr<UIWindow> popup;
    std::unique_ptr<OkPopupWindow> ok;
};

// Null while no creation screen is live, which is why the functions below test it first.
CharacterCreationScreen* Screen() { return LivePregameScreen<CharacterCreationScreen>(&PregameScreens::creation); }

}  // namespace

// Returns 1 even if Build stops early; the caller sees that failure through Update's request to
// leave.
int Pregame_CreateCharacterCreation(int realm, bool customise) {
    CharacterCreationScreen* screen =
        MakeLivePregameScreen<CharacterCreationScreen>(&PregameScreens::creation, realm, customise);
    if (screen == nullptr) return 0;
    SetPregame3DScreenUp(true);
    screen->Build();
    return 1;
}

int Pregame_DestroyCharacterCreation() {
    FreeLivePregameScreen(&PregameScreens::creation);
    SetPregame3DScreenUp(false);
    return 1;
}

int Pregame_UpdateCharacterCreation(float clock) { return Screen() ? Screen()->Update(clock) : 0; }

int Pregame_CreationMouseWheel(int, int, int steps) {
    if (!Screen()) return 0;
    Screen()->Wheel(steps);
    return 1;
}

int Pregame_CreationMouseEvent(int x, int y, int kind) {
    if (!Screen()) return 0;
    Screen()->Mouse(x, y, kind);
    return 1;
}

int Pregame_CreationKeyChar(int character) {
    if (!Screen()) return 0;
    Screen()->KeyChar(character);
    return 1;
}

// Writes race and class as ids taken from the catalog, since the record holds only indices.
int Pregame_GetCreationResult(unsigned char (&result)[kCreationResultSize]) {
    if (!Screen()) return 0;
    FillCreationResult(Screen()->Record(), Screen()->RaceId(), Screen()->ClassId(), result);
    return 1;
}

int Pregame_GetCreationChoice(unsigned char (&choice)[kAppearanceChoiceSize]) {
    if (!Screen()) return 0;
    FillAppearanceChoice(Screen()->Record(), Screen()->RaceId(), choice);
    return 1;
}

int Pregame_ShowCreationFigure(const unsigned char (&choice)[kAppearanceChoiceSize]) {
    if (!Screen()) return 0;
    Screen()->ShowFigure(choice);
    return 1;
}

// A name too long for the buffer is cut to size - 1 characters, and the text is terminated in
// either case.
int Pregame_GetCreationName(char* buffer, int size) {
    if (!Screen() || buffer == nullptr || size <= 0) return 0;
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", Screen()->Record().name.c_str());
    return 1;
}

// The payload is not used; the two results decide.
int Pregame_CreationNameResult(const std::uint8_t*, int invalid, int duplicate) {
    if (!Screen()) return 0;
    Screen()->NameVerdict(invalid, duplicate);
    return 1;
}

// Stores the number alone. Names, counts and layout follow it the next time they are worked out.
int Pregame_SetCreationChoiceSet(int set) {
    if (!Screen()) return 0;
    Screen()->choiceSet = set;
    return 1;
}

int Pregame_OpenCustomizationIfRequested() {
    if (!Screen()) return 0;
    return 1;
}

// Loads first, because the layout of the appearance page depends on the loaded race and gender.
int Pregame_LoadCreationFromSummary(const SlotSummary& summary) {
    if (!Screen()) return 0;
    Screen()->LoadFromSummary(summary);
    Screen()->OpenAppearancePage();
    return 1;
}

int Pregame_SetCreationCheckBox(int flag) {
    if (!Screen()) return 0;
    Screen()->SetTutorialFlag(flag);
    return 1;
}

// The pointer refers to the screen's own string, so it holds only until the next message or the
// end of the screen.
const char* Pregame_CreationPopupText() { return Screen() && Screen()->okShown ? Screen()->okText.c_str() : ""; }

int Pregame_CreationPage() { return Screen() ? Screen()->pageIndex : -1; }

// Without a screen the array is left untouched.
bool Pregame_GetCreationCameraPosition(float (&position)[3]) {
    if (!Screen()) return false;
    const NiVec3 at = Screen()->CameraPosition();
    position[0] = at.x;
    position[1] = at.y;
    position[2] = at.z;
    return true;
}
