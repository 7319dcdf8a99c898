/*
 * Turns clicked keywords into whispers, menus or questions, and carries out the answer to a
 * pending question. A keyword spoken by a character is sent back as a whisper; one from the appeal
 * menus opens a further menu or asks a question. Asking stores a confirmation context whose kind
 * later tells AnswerConfirmationButton what to send. The player's own report text isn't part of
 * that context: it stays in the pending menu text and is read again on accept.
 */
#include "ui/windows/help/appeals.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/dialogs/text_menus.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_kinds.h"
#include "util/string_table.h"

namespace {

// This limit includes the six characters of "&whis ", which leaves 102 for the keyword.
constexpr std::size_t kWhisperSize = 108;
constexpr std::size_t kKeywordSize = 255;
constexpr std::size_t kAppealTextSize = 299;
constexpr int kNoPartner = 0;
constexpr int kAppealMenus = -1;
constexpr int kLastServerKind = 49;
constexpr int kServerYesNoKind = 100;

// Links a menu keyword to the question it asks and to the kind that selects the report command.
// The question text is looked up in two halves and joined.
struct AppealQuestion {
    const char* keyword;
    int kind;
    const char* firstText;
    int firstId;
    const char* secondText;
    int secondId;
};

constexpr AppealQuestion kQuestions[] = {
    {"STUCK", kConfirmStuckAppeal, "Please try to use the /STUCK command before you appeal to a CSR.  ", 390,
     "Hit ACCEPT to register a Stuck Appeal with a CSR.  Hit DECLINE to cancel the appeal.", 391},
    {"QUEST BUG", kConfirmQuestBug, "You are about to submit a Quest Bug Report. ", 869,
     "Hit ACCEPT to register the report with a CSR.  Hit DECLINE to cancel the report.", 870},
    {"CHARACTER BUG", kConfirmCharacterBug, "You are about to submit a Character Bug Report. ", 871,
     "Hit ACCEPT to register the report with a CSR.  Hit DECLINE to cancel the report.", 870},
    {"OTHER BUG", kConfirmOtherBug, "You are about to submit a Bug Report. ", 872,
     "Hit ACCEPT to register the report to our database.  Hit DECLINE to cancel the report.", 873},
    {"HARASSMENT REPORT", kConfirmHarassment, "You are about to submit a Harassment Report on another player. ", 874,
     "Hit ACCEPT to register the report.  Hit DECLINE to cancel the report.", 875},
    {"NAMING REPORT", kConfirmNaming, "You are about to submit a Naming Report on another player. ", 876,
     "Hit ACCEPT to register the report.  Hit DECLINE to cancel the report.", 875},
    {"CONDUCT REPORT", kConfirmConduct, "You are about to submit a Conduct Report on another player. ", 877,
     "Hit ACCEPT to register the report.  Hit DECLINE to cancel the report.", 875},
    {"EMERGENCY APPEAL", kConfirmEmergencyAppeal, "You are about to submit an Emergency Appeal to customer support. ",
     878, "Hit ACCEPT to register the appeal.  Hit DECLINE to cancel the appeal.", 0},
};

// The report command of each appeal kind 53-60, formatted with the text the
// player gave.
const char* ReportFormat(int kind) {
    switch (kind) {
        case kConfirmStuckAppeal: return "/reportstuck %s";
        case kConfirmQuestBug: return "/reportbug QUEST %s";
        case kConfirmCharacterBug: return "/reportbug CHARACTER %s";
        case kConfirmOtherBug: return "/reportbug OTHER %s";
        case kConfirmHarassment: return "/reportharass %s";
        case kConfirmNaming: return "/reporttos NAME %s";
        case kConfirmConduct: return "/reporttos TOS %s";
        case kConfirmEmergencyAppeal: return "/appea %s";
        // Null tells Accept that the kind is no appeal, and it goes on to the next case.
        default: return nullptr;
    }
}

// Covers 3 to 49 and 100. Kind 2 is left out because it has a request of its own, and 53 to 61
// because the client acts on those itself.
bool IsServerQuestion(int kind) { return (kind >= 3 && kind <= kLastServerKind) || kind == kServerYesNoKind; }

void Ask(const AppealQuestion& question) {
    const std::string text =
        std::string(GetGameText(question.firstText, static_cast<std::uint16_t>(question.firstId))) +
        GetGameText(question.secondText, static_cast<std::uint16_t>(question.secondId));
    // Stored before the box is shown, since the buttons find the question only through this
    // context.
    StoreConfirmationContext(question.kind, 0, 0, 0);
    WindowActions().askQuestion(text.c_str());
}

// Keywords are matched exactly, and an unknown one does nothing.
void FollowAppealKeyword(const std::string& keyword) {
    // The menus keep the player's text (at most 299 characters) for the report.
    const std::string appealText = PendingMenuText().substr(0, kAppealTextSize);
    if (keyword == "ADVICE") {
        WindowActions().openChatEntry("advice", true);
    } else if (keyword == "BUG REPORT") {
        ShowBugReportMenu(appealText.c_str());
    } else if (keyword == "VIOLATION REPORT") {
        ShowConductReportMenu(appealText.c_str());
    } else if (keyword == "APPEAL") {
        ShowAppealMenu(appealText.c_str());
    } else {
        // The keywords in the table are distinct, so at most one question is asked.
        for (const AppealQuestion& question : kQuestions)
            if (keyword == question.keyword) Ask(question);
    }
}

// The dragged inventory item is still the one the question was about.
bool SameItemDragged(int slot) {
    // The drag can change while the box is open. Comparing slots again keeps a late accept from
    // destroying or dropping a different item.
    if (WindowActions().draggedInventorySlot() == slot) return true;
    WindowActions().systemLine(GetGameText("You no longer have the proper item selected!", 473));
    return false;
}

// Picks the action by kind alone; a kind that no branch knows sends nothing.
void Accept(const ConfirmationContext& pending) {
    const int kind = pending.requestKind;
    if (IsServerQuestion(kind)) {
        // The closing 1 means accepted. AnswerConfirmationButton sends the same values with 0 for
        // a refusal.
        WindowActions().sendRequest(kRequestAnswer, {kind, pending.object, pending.value1, pending.value2, 1});
    } else if (kind == kConfirmServerQuestion) {
        WindowActions().sendRequest(kRequestServerAnswer, {});
    } else if (kind == kDestroyItemQuestion) {
        if (SameItemDragged(pending.object)) WindowActions().sendRequest(kRequestDestroyItem, {pending.object});
    } else if (kind == kBuyUnusableItemQuestion) {
        WindowActions().sendRequest(kRequestMerchantBuy, {pending.object, pending.value1});
        WindowActions().cancelDrag();
    } else if (kind == kDropItemQuestion) {
        if (SameItemDragged(pending.object)) {
            WindowActions().setModalFlag();
            WindowActions().sendRequest(kRequestMoveItem, {1, pending.object, 0});
        }
    } else if (const char* format = ReportFormat(kind)) {
        char line[400];
        // The longest command before the text, "/reportbug CHARACTER ", has 21 characters; with
        // 299 of text and the terminator that makes 321, which fits in 400.
        std::snprintf(line, sizeof line, format, PendingMenuText().substr(0, kAppealTextSize).c_str());
        WindowActions().sendChatLine(line, kGeneratedLineKind);
    } else if (kind == kConfirmDeleteQuest) {
        // The context counts from one and the request from zero: a stored 3 is sent as 2.
        WindowActions().sendRequest(kRequestQuestDelete, {1, pending.object - 1, 0, 0});
    }
}

}  // namespace

// The speaker number decides the path: above 0 is a character to whisper to, -1 is the appeal
// menus, and anything else ignores the click.
void InteractKeywordClicked(int keywordNumber) {
    const char* keyword = WindowActions().interactKeyword(keywordNumber);
    if (keyword == nullptr || keyword[0] == '\0') return;
    const int partner = TextMenuSpeaker();
    if (partner > kNoPartner) {
        const std::string whisper = ("&whis " + std::string(keyword)).substr(0, kWhisperSize);
        WindowActions().sendTextCommand(whisper.c_str());
        return;
    }
    if (partner != kAppealMenus) return;
    // Copied before the interact text is cleared, so the pointer into it isn't needed afterwards.
    const std::string copied = std::string(keyword).substr(0, kKeywordSize);
    WindowActions().clearInteractText();
    // Hiding comes before the keyword is followed; done later, it could hide a menu the keyword
    // has just opened.
    WindowActions().showWindow(kInteractWindowKind, false);
    FollowAppealKeyword(copied);
}

int AnswerConfirmationButton(int button) {
    // Works on a copy, so the values hold for the whole answer.
    const ConfirmationContext pending = PendingConfirmationContext();
    if (button == kConfirmAcceptButton) {
        Accept(pending);
    } else if (button == kConfirmDeclineButton || button == kConfirmCloseButton) {
        // Only the server's questions need a refusal sent. For the client's own kinds, declining
        // just drops the question.
        if (IsServerQuestion(pending.requestKind))
            WindowActions().sendRequest(kRequestAnswer,
                                        {pending.requestKind, pending.object, pending.value1, pending.value2, 0});
    } else {
        return 1;
    }
    // Comes after the answer, which needs the context. Unknown buttons return earlier and keep the
    // question pending.
    ClearConfirmation();
    return 1;
}
