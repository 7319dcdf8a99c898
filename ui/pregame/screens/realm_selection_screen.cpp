/*
 * Shows the three realms and reports a choice or a quit to the caller once. The window turns
 * clicks into events on the stage's queue; Update drains that queue, records the realm, sets the
 * result, draws the frame and hands the result out. Enter takes the same Accept path as the accept
 * button, without going through the queue. The descriptions are read from an archive text while
 * the screen is built, by a section reader that also works on text already in memory.
 */
#include "ui/pregame/screens/realm_selection_screen.h"

#include <memory>
#include <sstream>
#include <strings.h>

#include "ui/framework/factory/ui_window.h"
#include "ui/pregame/frame/pregame_input.h"
#include "ui/pregame/frame/pregame_stage.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "util/stream/archive_entry_stream.h"

namespace {

constexpr int kEventChoose = 432;
constexpr int kEventAccept = 433;
constexpr int kEventQuit = 434;
constexpr std::size_t kMaxSectionText = 4999;
constexpr std::size_t kMaxLine = 9999;

struct HotRect {
    int control, top, left, bottom, right;
};
// Hit rectangles for two of the three groups of realm controls; 1014 to 1016 are not listed and
// keep their own.
constexpr HotRect kHotRects[] = {
    {1001, -190, -110, 510, 231}, {1002, -172, -120, 528, 221}, {1003, -172, -89, 528, 252},
    {1008, -350, -35, 350, 306},  {1009, -350, -53, 350, 288},  {1010, -350, -39, 350, 302},
};

class RealmSelectionWindow : public UIWindow {
public:
    RealmSelectionWindow(const WindowDef& def, UITemplateStore& store) : UIWindow(def, store) {
        SetPosition({0, 0});
        for (const HotRect& hot : kHotRects) {
            // A control the window lacks is skipped.
            if (UIControl* control = FindControlById(hot.control)) {
                control->SetHitRect(UIRect{hot.top, hot.left, hot.bottom, hot.right});
            }
        }
    }
    void OnControlClick(UIControl* control) override {
        const int id = control->GetControlId();
        // Each realm has three controls, one in each group of consecutive ids, and the offset
        // within the group is the realm index: 1009 is 1008 + 1, so it posts index 1.
        for (const int first : {1001, 1008, 1014}) {
            if (id >= first && id < first + 3) {
                PostUIEvent(GetWindowId(), id, kEventChoose, id - first, 0);
                return;
            }
        }
        switch (id) {
            case 1005: PostUIEvent(GetWindowId(), id, kEventAccept, 0, 0); break;
            case 1004:
            case 1007: PostUIEvent(GetWindowId(), id, kEventQuit, 0, 0); break;
            case 1006: PostUIEvent(GetWindowId(), id, 435, 0, 0); break;
            default: UIWindow::OnControlClick(control);
        }
    }
    // Presses both buttons of the chosen realm and releases those of the other two, so at most one
    // realm looks chosen.
    void HighlightRealm(int index) {
        for (int i = 0; i < 3; ++i) {
            for (const int first : {1001, 1008}) {
                if (auto* button = dynamic_cast<ButtonBase*>(FindControlById(first + i))) button->SetPressed(i == index);
            }
        }
    }
};

class RealmSelectionScreen : public PregameScreen {
public:
    RealmSelectionScreen() : stage({-0.25f, 0.25f, 0.1875f, -0.1875f, 1.0f, 1000.0f}) {}

    // When the window cannot be built this stops before the descriptions are read and window stays
    // null, which the later uses check.
    void Build() {
        stage.SetBackground(0.0f, 0.0f, 0.0f);
        if (!BuildPregameWindow(stage, "realm_selection", "m_realmSelectionWindow", window)) return;
        const char* const sections[] = {"RURORO", "DIZAZAZE", "ZAZIRED"};
        const char* const keys[] = {"ruroro_desc_text", "dizazaze_desc_text", "zazired_desc_text"};
        std::string holder;
        for (int i = 0; i < 3; ++i) {
            ReadSectionText(holder, "./pregame/Realmdesc.mpk", "realmdesc.txt", sections[i]);
            stage.Bindings().SetText(keys[i], holder);
        }
    }

    // Events are handled before the draw, so a new choice is highlighted in the same frame. If
    // several arrive in one frame, the last one that sets a result wins: a choice followed by a
    // quit returns 2.
    int Update() {
        stage.Tick({window.get()});
        UIEvent event;
        while (stage.Events().GetCount() > 0) {
            stage.Events().PopFront(event);
            if (event.eventId == kEventChoose) {
                chosen = event.param1;
                if (window) window->HighlightRealm(chosen);
                // A click on a realm both chooses and accepts it, with no separate confirmation.
                Accept();
            } else if (event.eventId == kEventAccept) {
                Accept();
            } else if (event.eventId == kEventQuit) {
                result = 2;
            }
        }
        if (stage.BeginFrame(false)) {
            if (window) window->Draw(stage.Overlay());
            stage.EndFrame();
        }
        // Handing the result out clears it, so the caller sees each choice or quit only once.
        return std::exchange(result, 0);
    }

    // Without a chosen realm this does nothing, so Enter or the accept button alone cannot finish
    // the screen.
    void Accept() {
        if (chosen != -1) result = 1;
    }

    // Declared before the window so that it outlives it on destruction.
    PregameStage stage;
    std::unique_ptr<RealmSelectionWindow> window;
    int result = 0;
    // Index 0 to 2, or -1 while nothing is chosen; Pregame_GetChosenRealm adds 1 to give 1 to 3,
    // or 0 for none.
    int chosen = -1;
};

RealmSelectionScreen* Screen() { return LivePregameScreen<RealmSelectionScreen>(&PregameScreens::realmSelection); }

}  // namespace

// Scans line by line until the header is met, then collects lines up to the next one starting with
// "[". The header must be the whole line, so a trailing blank prevents the match. With "[A]",
// "one", "two", "[B]", section A gives "onetwo".
bool ReadSectionFromText(std::string& holder, const std::string& text, const char* section) {
    const std::string header = std::string("[") + section + "]";
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    bool found = false;
    std::string joined;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // Cuts the rest of an overlong line instead of carrying it over to the next.
        if (line.size() > kMaxLine) line.resize(kMaxLine);
        if (inside && !line.empty() && line[0] == '[') break;
        if (inside) {
            joined += line;
        } else if (strcasecmp(line.c_str(), header.c_str()) == 0) {
            inside = true;
            found = true;
        }
    }
    // A section that exists but has no lines still succeeds and empties the holder.
    if (!found) return false;
    if (joined.size() > kMaxSectionText) joined.resize(kMaxSectionText);
    // The holder is written only here, after the search has succeeded, which keeps the old text on
    // failure.
    holder = joined;
    return true;
}

bool ReadSectionText(std::string& holder, const char* archive, const char* entry, const char* section) {
    ArchiveEntryStream stream(entry, archive);
    if (!stream.HasData()) return false;
    // The length is passed explicitly, so the entry's data needs no terminator.
    return ReadSectionFromText(holder, std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size())),
                               section);
}

int Pregame_CreateRealmSelection() {
    RealmSelectionScreen* screen = MakeLivePregameScreen<RealmSelectionScreen>(&PregameScreens::realmSelection);
    if (screen == nullptr) return 0;
    screen->Build();
    return 1;
}

int Pregame_DestroyRealmSelection() {
    FreeLivePregameScreen(&PregameScreens::realmSelection);
    return 1;
}

int Pregame_UpdateRealmSelection(float) { return Screen() ? Screen()->Update() : 0; }

// Returns 0 and forwards nothing when the window was not built or the kind is above 4.
int Pregame_RealmSelectMouseEvent(int x, int y, int kind) {
    if (!Screen() || !Screen()->window || kind > 4) return 0;
    ForwardMouse(*Screen()->window, x, y, kind, false);
    return 1;
}

int Pregame_GetChosenRealm() { return Screen() ? Screen()->chosen + 1 : 0; }

// Characters other than Enter are also reported as taken, so none passes on to another screen
// while this one exists.
bool RealmSelectionKeyChar(int character) {
    if (!Screen()) return false;
    if (character == '\r') Screen()->Accept();
    return true;
}
