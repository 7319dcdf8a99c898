/*
 * Builds the bug, appeal and conduct report menus and keeps the text that came with the command
 * for later use. The three share one path: store the text, mark the menu as having no speaker,
 * replace the paragraphs, then show the window. The menus differ just in their lines, which go
 * through the dialog hooks, while the window is opened through the interface hooks.
 */
#include "game/play/dialogs/text_menus.h"

#include <initializer_list>

#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/input/interface_hooks.h"
#include "util/string_table.h"

namespace {

constexpr int kNoSpeaker = -1;
// Two blanks rather than an empty string, used as the spacer between the introduction and the
// choices.
constexpr char kEmptyLine[] = "  ";

// One string shared by all three menus, created on first use; the latest menu opened with a text
// decides its content.
std::string& PendingText() {
    static std::string text;
    return text;
}

// The lines are all looked up before this runs, so the pointers must stay valid together until the
// last one is appended.
void ShowMenu(const char* pendingText, std::initializer_list<const char*> lines) {
    // Null keeps the text of an earlier menu, while an empty string replaces it. The characters
    // are copied, so the caller's buffer may go away afterwards.
    if (pendingText != nullptr) PendingText() = pendingText;
    // Replaces the speaker of a menu opened before, so this one is not taken for that object's.
    SetTextMenuSpeaker(kNoSpeaker);
    // Appending adds to what is there, so the old paragraphs have to go first.
    Dialogs().clearTextMenu();
    for (const char* line : lines) Dialogs().appendTextMenu(line);
    Interface().showWindow(kTextMenuWindow, true);
}

}  // namespace

// Refers to the live string, so its content changes when another menu stores a text; copy it to
// keep it.
const std::string& PendingMenuText() { return PendingText(); }

void ShowBugReportMenu(const char* pendingText) {
    ShowMenu(pendingText,
             {GetGameText("You will only receive a direct response on Quest bugs.  For all other bug types, please "
                          "watch the patch notes for fixes.",
                          886),
              kEmptyLine,
              GetGameText("[QUEST BUG] - Click here to report a quest bug.  Please include detailed information.", 887),
              GetGameText("[CHARACTER BUG] - Click here to report a bug with your character.  This includes skills, "
                          "items and inventory.  Please include detailed information.",
                          888),
              GetGameText("[OTHER BUG] - Click here to report a bug with the world and other issues.  This include "
                          "graphical and model issues.  Please include detailed information.",
                          889)});
}

void ShowAppealMenu(const char* pendingText) {
    // The introduction and the advice entry are passed as plain literals, so they stay in English;
    // the other two entries go through the string table.
    ShowMenu(pendingText,
             {"Please remember, if you have \"How Do I\" types of questions, use the /ADVICE system.  Our CSR's "
              "cannot answer these questions.",
              kEmptyLine,
              "[ADVICE] - Click here to get help from an In-Game advisor.  Use this for Gameplay and \"How Do I...\" "
              "types of questions",
              GetGameText("[STUCK] - If you are stuck and cannot move, first try the /STUCK command to automatically "
                          "unstick yourself.  If that does not work, click here to receive help.",
                          893),
              GetGameText("[EMERGENCY APPEAL] - Click here for emergencies that require the help of a CSR "
                          "(game-stoppage issues).  Type /APPEAL with no text to check the status of a pending appeal.",
                          894)});
}

void ShowConductReportMenu(const char* pendingText) {
    ShowMenu(pendingText,
             {GetGameText("We will investigate each report, but you may not be contacted directly for all violations "
                          "reports.",
                          895),
              kEmptyLine,
              GetGameText("[HARASSMENT REPORT] - Click here to report another player for harassment or violations of "
                          "the harassment policy.  Consider using the /IGNORE command to ignore the harassing player.",
                          896),
              GetGameText("[NAMING REPORT] - Click here to report another player for violations of the naming policy.",
                          897),
              GetGameText("[CONDUCT REPORT] - Click here to report another player for violations of the Rules of "
                          "Conduct.",
                          898)});
}
