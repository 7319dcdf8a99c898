/*
 * Runs the chat filter and ignore list commands and shows both lists in one shared information
 * window. The filter command hands its words to the filter table and turns the result code into a
 * system line; a change to the table then goes on to show the list, while a refusal returns early.
 * Both list functions clear the window's text, set a title, append the lines in display order and
 * show the window last.
 */
#include <cstdio>

#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_info.h"
#include "ui/windows/chat/chat_filters.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/commands/local_commands.h"
#include "util/string_table.h"

namespace {

constexpr int kInformationWindow = 19;

// For lines with a text id; literal ones, such as "/rpfilteron", go to the window directly.
void AppendInfo(const char* defaultText, std::uint16_t id) { IFM_AppendInfoText(GetGameText(defaultText, id)); }

}  // namespace

void RpFilterCommand(const CommandWord* words, int count) {
    if (count == 1) {
        ShowRpFilterList();
        return;
    }
    const char* word = words[1].text;
    // The rest of the line is taken, not just word 2, so a replacement may hold blanks: "/rpfilter
    // sword shiny blade" gives "shiny blade". With no word 2 it is empty text, not null.
    const char* replacement = count > 2 ? words[2].Rest() : "";
    const int result = AddRpFilter(word, replacement);
    switch (result) {
        case kRpWordTooShort:
            CommandSystemMessage("%s", GetGameText("Your RpFilter entry may only be used to replace words that are at least 3 characters long!", 1343));
            return;
        case kRpWordTooLong:
            CommandSystemMessage("%s", GetGameText("Your RpFilter entry may only be used to replace words that are shorter than 10 characters!", 1344));
            return;
        case kRpReplacementTooLong:
            CommandSystemMessage("%s", GetGameText("Your RpFilter replacement text must be less than 20 characters long!", 1345));
            return;
        case kRpAdded:
            // The localised text is itself the format, so each translation must keep both %s, the
            // word first.
            CommandSystemMessage(GetGameText("RpFilter added [%s] -> [%s]", 1339), word, replacement);
            break;
        case kRpChanged:
            CommandSystemMessage(GetGameText("RpFilter for [%s] changed to [%s]", 1341), word, replacement);
            break;
        case kRpRemoved:
            CommandSystemMessage(GetGameText("RpFilter for [%s] removed", 1340), word);
            break;
        case kRpTableFull:
            CommandSystemMessage("%s", GetGameText("Your RpFilter is full with 75 entries!", 1342));
            return;
        case kRpUsage:
            CommandSystemMessage("%s", GetGameText("Use: /rpfilter <text> <replacement text>", 1346));
            return;
        default:
            // A code without a message of its own is shown as its number, and the list stays
            // closed.
            CommandSystemMessage("RpFilterReturnCode=%d", result);
            return;
    }
    ShowRpFilterList();
}

void ShowRpFilterList() {
    IFM_ClearInfoText();
    IFM_SetInfoTitle(GetGameText("RpFilter List", 1327));
    AppendInfo("You are currently filtering", 1328);
    AppendInfo("the following text from", 1329);
    AppendInfo("chat messages:", 1330);
    IFM_AppendInfoText(" ");
    for (const RpFilterEntry& entry : RpFilterTable()) {
        // A row lacking either text is left out, so no half-filled line appears in the window.
        if (entry.word[0] == '\0' || entry.replacement[0] == '\0') continue;
        char line[64];
        // An entry longer than 63 characters is cut here.
        std::snprintf(line, sizeof line, "%s: %s", entry.word, entry.replacement);
        IFM_AppendInfoText(line);
    }
    IFM_AppendInfoText(" ");
    AppendInfo("To add entries to the RpFilter, use:", 1331);
    AppendInfo("/rpfilter <text> <replacement text>", 1332);
    IFM_AppendInfoText(" ");
    AppendInfo("To remove entries from the RpFilter, use:", 1333);
    AppendInfo("/rpfilter <text>", 1334);
    IFM_AppendInfoText(" ");
    char state[256];
    std::snprintf(state, sizeof state, GetGameText("Your RpFilter is currently: %s", 1335),
                  RpFilterSwitch() != 0 ? GetGameText("Enabled", 1336) : GetGameText("Disabled", 1337));
    IFM_AppendInfoText(state);
    AppendInfo("To enable or disable your RpFilter, use:", 1338);
    IFM_AppendInfoText("/rpfilteron");
    IFM_AppendInfoText("/rpfilteroff");
    IFM_ShowWindow(kInformationWindow, 1);
}

void ToggleIgnoreCommand(const char* name) {
    const int result = ToggleIgnore(name);
    // Any other result prints nothing, so a name that was neither added nor removed brings no
    // line.
    if (result == kIgnoreAdded) {
        CommandSystemMessage(GetGameText("[%s] added to your Ignore List.", 279), name);
    } else if (result == kIgnoreRemoved) {
        CommandSystemMessage(GetGameText("[%s] removed from your Ignore List.", 277), name);
    }
}

void ShowIgnoreList() {
    IFM_ClearInfoText();
    IFM_SetInfoTitle(GetGameText("Ignore List", 282));
    IFM_AppendInfoText("\n");
    AppendInfo("You are currently ignoring", 283);
    AppendInfo("sends, says, emotes and", 284);
    AppendInfo("broadcasts from:", 285);
    IFM_AppendInfoText("\n");
    for (const std::string& name : IgnoredNames()) IFM_AppendInfoText(name.c_str());
    IFM_AppendInfoText("\n");
    AppendInfo("To add or remove players", 286);
    AppendInfo("from the IgnoreList, use:", 287);
    AppendInfo("/IGNORE <NAME>", 288);
    IFM_ShowWindow(kInformationWindow, 1);
}
