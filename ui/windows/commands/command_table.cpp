/*
 * Maps command words to small handlers that act through interface calls, client hooks or the local
 * command functions. RunChatCommand walks the rows from the top and the handler's outcome decides
 * what follows: kRecord and kNoHistory end the search, the first with a history entry if the
 * caller wants one, while kNotMine lets it go on. Some handlers also send a line to the service
 * after their local work. Hooks are tested for null before they are called, so a command without
 * its hook simply skips that step.
 */
#include "ui/windows/commands/command_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "game/figures/plates/name_plates.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/player/follow_target.h"
#include "game/render/screenshot/screenshot.h"
#include "game/world/camera/camera_control.h"
#include "game/world/terrain/ground_target_marker.h"
#include "ui/framework/text/file_name_text.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/layout/macro_line.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/windows/chat/chat_filters.h"
#include "ui/windows/chat/chat_log.h"
#include "ui/windows/chat/chat_output.h"
#include "ui/windows/commands/chat_command.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/commands/local_commands.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "util/string_table.h"

namespace {

using Outcome = CommandOutcome;

constexpr int kInventorySelection = 5;
constexpr int kInteractBase = 50000;
constexpr int kHelpWindow = 16;
constexpr int kMasterWindow = 43;
constexpr int kQuiverWindow = 44;
constexpr int kMapWindow = 52;
constexpr int kKeyConfigWindow = 53;
constexpr int kTitleWindow = 54;
constexpr int kSocialWindow = 55;
constexpr int kMountWindow = 56;
constexpr int kQuickbarBanks = 10;
constexpr std::size_t kPrefixLeast = 3;
constexpr std::size_t kPrefixMost = 80;
constexpr float kResetDistance = 240.0f;
constexpr float kResetTilt = 10.0f;
constexpr int kGroundTargetMost = 1600;

const CommandHooks& Hooks() { return GetCommandHooks(); }

// The text goes in as an argument of "%s", so a percent sign in a localized text is not read as a
// format.
void Say(const char* defaultText, std::uint16_t id) { CommandSystemMessage("%s", GetGameText(defaultText, id)); }

void ToggleWindow(int kind) { IFM_ShowWindow(kind, IFM_IsWindowShown(kind) ? 0 : 1); }

// The window kind is a template argument, so each instance has the one-parameter form that the
// table rows call.
template <int Kind>
Outcome Toggle(const CommandCall&) {
    ToggleWindow(Kind);
    return Outcome::kRecord;
}

// The rows give follow a distance of 256 with mode 0, stick 100 with mode 1 and face 0 with mode
// 2.
template <int Distance, int Mode>
Outcome Follow(const CommandCall&) {
    StartFollowTarget(Distance, Mode);
    return Outcome::kRecord;
}

// The mapped item slot of the interface's inventory selection; -1 for none.
int SelectedItemSlot() {
    const ScreenSelectionRecord& selection = ScreenSelection();
    return selection.kind == kInventorySelection ? MapUiSlotToItemSlot(selection.index) : -1;
}

// Passes true for leaving to the desktop; the offline quit words in RunChatCommand pass false.
Outcome QuitToDesktop(const CommandCall&) {
    if (Hooks().quit != nullptr) Hooks().quit(true);
    return Outcome::kNoHistory;
}

// Needs the command, a name and at least one word of text; with fewer the usage line appears. A
// refusal from MacroRefusal is shown in place of storing the macro, and a null refusal means it
// may be stored.
Outcome Macro(const CommandCall& call) {
    if (call.count >= 3) {
        if (const char* refusal = MacroRefusal(call.words[1].text, call.words[2].Rest())) {
            CommandSystemMessage("%s", refusal);
        } else {
            IFM_SetMacro(call.words[1].text, call.words[2].Rest());
        }
    } else {
        Say("To set a macro, use /macro <name> <text>", 227);
    }
    return Outcome::kRecord;
}

Outcome RpFilter(const CommandCall& call) {
    RpFilterCommand(call.words, call.count);
    return Outcome::kRecord;
}

template <int On>
Outcome RpFilterSwitchTo(const CommandCall&) {
    SetRpFilterSwitch(On);
    if (On != 0) {
        Say("Your RpFilter is now enabled.", 1523);
    } else {
        Say("Your RpFilter is now disabled.", 1524);
    }
    return Outcome::kRecord;
}

// The name is toggled before the list is shown, so the list reflects the change. Without a name
// only the list is shown, but the line goes to the service in both cases.
Outcome Ignore(const CommandCall& call) {
    if (call.count >= 2) ToggleIgnoreCommand(call.words[1].text);
    ShowIgnoreList();
    SendServerCommand(call.line);
    return Outcome::kRecord;
}

Outcome Help(const CommandCall&) {
    IFM_ShowHelpTopic(GetGameText("Help", 134), 0);
    IFM_ShowWindow(kHelpWindow, 1);
    return Outcome::kNoHistory;
}

Outcome MerchantBuy(const CommandCall& call) {
    MerchantBuyCommand(call.words, call.count);
    return Outcome::kRecord;
}

Outcome Clock(const CommandCall&) {
    IFM_ToggleClock();
    return Outcome::kRecord;
}

Outcome Keyboard(const CommandCall&) {
    IFM_ShowWindow(kKeyConfigWindow, 1);
    return Outcome::kRecord;
}

Outcome Location(const CommandCall&) {
    ShowLocation();
    return Outcome::kNoHistory;
}

template <int Style>
Outcome NameStyle(const CommandCall&) {
    NamePlatesSetStyle(Style);
    return Outcome::kRecord;
}

// Both the show and the hide row lead here; the full word list is passed on, so the command word
// itself can tell them apart.
Outcome NameVisibility(const CommandCall& call) {
    NameVisibilityCommand(call.words, call.count);
    return Outcome::kRecord;
}

Outcome HideGraves(const CommandCall&) {
    if (HideGravesFlag() != 0) {
        Say("You will now see gravestones.", 1910);
        SetHideGraves(0);
    } else {
        SetHideGraves(1);
        Say("You will no longer see other players' gravestones.", 1911);
    }
    return Outcome::kRecord;
}

Outcome ScrollChat(const CommandCall&) {
    IFM_ToggleChatScrolling();
    return Outcome::kRecord;
}

Outcome VideoReset(const CommandCall&) {
    Say("Clearing Video Card Memory.", 941);
    return Outcome::kNoHistory;
}

// The bank is the second word; if that reads as 0 it is taken from behind the five characters of
// "&qbar", as in "&qbar3". The quickbar is the third word, with 0 read as 1. Players count from 1
// and the interface from 0, so "&qbar 3 2" calls IFM_CallWindowSlot(1, 2).
Outcome QuickbarBank(const CommandCall& call) {
    int bank = CommandNumber(call.words[1]);
    if (bank == 0) bank = NumberAfterName(call.words[0], std::strlen("&qbar"));
    int quickbar = CommandNumber(call.words[2]);
    if (quickbar == 0) quickbar = 1;
    if (bank >= 1 && bank <= kQuickbarBanks) {
        IFM_CallWindowSlot(quickbar - 1, bank - 1);
    } else {
        CommandSystemMessage("Usage: /qbar [[bank#] [quickbar#(defaults to 1)]");
    }
    return Outcome::kRecord;
}

// A bad length or character brings the usage line. SetScreenshotPrefix can still refuse a name
// that passed these tests, which brings the last message instead.
Outcome ScreenshotPrefix(const CommandCall& call) {
    const char* prefix = call.words[1].text;
    const std::size_t length = std::strlen(prefix);
    if (length < kPrefixLeast || length > kPrefixMost || !IsValidFileNameText(prefix)) {
        CommandSystemMessage("Use: /sshot <prefix> (where prefix is a filename prefixwith 3-80 valid filename characters and no spaces)");
    } else if (SetScreenshotPrefix(prefix)) {
        // Here the localized text is itself the format, so each translation has to keep exactly
        // one %s for the prefix.
        CommandSystemMessage(GetGameText("Screenshot prefix set to: %s", 1351), prefix);
    } else {
        Say("Invalid prefix -- your prefix may not contain any special characters.", 1352);
    }
    return Outcome::kRecord;
}

Outcome Effects(const CommandCall& call) {
    EffectsCommand(call.words);
    return Outcome::kRecord;
}

// ToggleBadWordFilter returns the state after the change, nonzero for on, which picks the message.
// The line is then sent on as well.
Outcome BadWordFilter(const CommandCall& call) {
    if (ToggleBadWordFilter() != 0) {
        Say("Your bad-word chat filters have been enabled.", 239);
    } else {
        Say("Your bad-word chat filters have been disabled.", 238);
    }
    SendServerCommand(call.line);
    return Outcome::kRecord;
}

// Only rules 1 and 3 are handled here, and a null hook counts as rule 0. For any other rule
// kNotMine passes the line on, so that it can go to the service.
Outcome CraftRealm(const CommandCall& call) {
    const int rule = Hooks().serverRuleType != nullptr ? Hooks().serverRuleType() : 0;
    if (rule != 1 && rule != 3) return Outcome::kNotMine;
    CraftRealmCommand(call.words);
    return Outcome::kRecord;
}

Outcome ShowSelection(const CommandCall&) {
    int kind = 0;
    int fromQuickbar = 0;
    int dropped = 0;
    const int index = IFM_GetSelectionInfo(&kind, &fromQuickbar, &dropped);
    CommandSystemMessage("sel: %d, %d, %d, val:%d", kind, fromQuickbar, dropped, index);
    return Outcome::kNoHistory;
}

// One command both opens and closes: while a log is open it is closed and a typed name is ignored.
// A name is used only when it is the single argument; with none, or with several words,
// OpenChatLog receives null.
Outcome ChatLog(const CommandCall& call) {
    if (IsChatLogOpen()) {
        CloseChatLog();
        return Outcome::kRecord;
    }
    const char* name = nullptr;
    if (call.count == 2) {
        name = call.words[1].text;
        if (!IsValidFileNameText(name)) {
            Say("Invalid chat log name - your name may not contain any special characters.", 1925);
            return Outcome::kNoHistory;
        }
    }
    OpenChatLog(name);
    // The state is asked again after opening, so the hint appears only when a log is really open.
    if (IsChatLogOpen()) Say("To stop logging, type /chatlog again.", 1926);
    return Outcome::kRecord;
}

Outcome Delve(const CommandCall&) {
    const int slot = SelectedItemSlot();
    if (slot != -1 && Hooks().sendDelveRequest != nullptr) Hooks().sendDelveRequest(1, slot);
    return Outcome::kRecord;
}

// The interface's selection is used unless two numbers, a kind and an index, replace it; a single
// argument is ignored. "&use 5 3" takes index 3 of the inventory and maps it to an item slot,
// while a kind other than 5 gives -1 and sends nothing. Mode is 1 for "&use" and 2 for "&use2".
template <int Mode>
Outcome UseSlot(const CommandCall& call) {
    int kind = ScreenSelection().kind;
    int index = ScreenSelection().index;
    if (call.count >= 3) {
        kind = CommandNumber(call.words[1]);
        index = CommandNumber(call.words[2]);
    }
    const int slot = kind == kInventorySelection ? MapUiSlotToItemSlot(index) : -1;
    if (slot != -1 && Hooks().sendUseRequest != nullptr) Hooks().sendUseRequest(slot, Mode);
    return Outcome::kRecord;
}

// The slot is sent with 50000 added, so slot 40 goes out as 50040. Without a mapped slot nothing
// is sent, yet the line is still recorded.
Outcome Interact(const CommandCall&) {
    const int slot = SelectedItemSlot();
    if (slot != -1 && Hooks().sendInteract != nullptr) Hooks().sendInteract(slot + kInteractBase);
    return Outcome::kRecord;
}

// A negative distance counts as 0, which clears the ground target; any other
// is scaled by a third and placed ahead of the player.
void SetGroundTargetDistance(int distance) {
    if (distance <= 0) {
        ResetGroundTarget();
        return;
    }
    // The division drops the remainder, so 1000 becomes 333, and the limit of 1600 is reached from
    // 4800 on. Distances 1 and 2 become 0 here but do not take the reset path above.
    SetGroundTargetAhead(std::min(distance / 3, kGroundTargetMost));
}

Outcome GroundSet(const CommandCall& call) {
    if (call.count == 1) {
        Say("Usage: /groundset <distance>", 1353);
    } else {
        SetGroundTargetDistance(CommandNumber(call.words[1]));
    }
    return Outcome::kRecord;
}

// Both seat checks must pass before the arguments are looked at. A failed check keeps the line out
// of the history, while a call with too few numbers is still recorded.
Outcome BoatDestination(const CommandCall& call) {
    if (!IsPlayerSeatedOnVehicle() || !IsPlayerVehicleSeatUnchecked()) {
        Say("You must be controlling a boat to use the /vdestination command.", 1525);
        return Outcome::kNoHistory;
    }
    if (call.count < 3) {
        Say("Usage: /vdestination <x-loc> <y-loc>", 1709);
    } else {
        SetVehicleDestination(CommandNumber(call.words[1]), CommandNumber(call.words[2]));
    }
    return Outcome::kRecord;
}

Outcome Disembark(const CommandCall&) {
    if (!IsPlayerVehicleSeatUnchecked()) {
        Say("You are not riding a boat!", 1912);
    } else if (Hooks().sendDisembark != nullptr) {
        Hooks().sendDisembark(0);
    }
    return Outcome::kRecord;
}

Outcome HouseHelp(const CommandCall&) {
    Say("You will now see all the one-time housing help messages again.", 1354);
    IFM_ResetHouseHelp();
    return Outcome::kRecord;
}

// Exactly one argument selects a level; with any other count the window is toggled. With a level
// the window is shown and never hidden, even when the number lies outside 1 to 9 and no request is
// sent.
Outcome MasterLevel(const CommandCall& call) {
    if (call.count != 2) {
        ToggleWindow(kMasterWindow);
        return Outcome::kRecord;
    }
    const int level = CommandNumber(call.words[1]);
    if (level >= 1 && level <= 9 && Hooks().requestMasterLevel != nullptr) Hooks().requestMasterLevel(level);
    IFM_ShowWindow(kMasterWindow, 1);
    return Outcome::kRecord;
}

Outcome QuickBind(const CommandCall& call) {
    QuickBindCommand(call.words, call.count);
    return Outcome::kRecord;
}

Outcome QuickUnbind(const CommandCall& call) {
    QuickUnbindCommand(call.words);
    return Outcome::kRecord;
}

Outcome Quickbar(const CommandCall& call) {
    QuickbarCommand(call.words, call.count);
    return Outcome::kRecord;
}

// Stores the present distance, tilt and angle as the reset position; the camera is already there,
// so nothing is applied.
Outcome SetCamera(const CommandCall&) {
    SetSavedCameraDistance(CameraGetDistance());
    SetSavedCameraTilt(CameraGetTilt());
    SetSavedCameraAngle(CameraGetAngle());
    Say("New reset camera position set!", 1766);
    return Outcome::kRecord;
}

// Puts the saved values back to distance 240, tilt 10 and zero angle and pitch. They are stored
// first, so that ApplyCameraSettings runs with the new values in place.
Outcome ResetCamera(const CommandCall&) {
    SetSavedCameraDistance(kResetDistance);
    SetSavedCameraTilt(kResetTilt);
    SetSavedCameraAngle(0);
    SetSavedCameraPitch(0);
    Say("Reset camera position set to default!", 1767);
    ApplyCameraSettings();
    return Outcome::kRecord;
}

Outcome ClientSleep(const CommandCall& call) {
    ClientSleepCommand(call.words, call.count);
    return Outcome::kRecord;
}

// Alone it toggles the window, and with "dump" in any case it calls DumpQuiver. Other arguments do
// nothing, but the line is still recorded.
Outcome Quiver(const CommandCall& call) {
    if (call.count == 1) {
        ToggleWindow(kQuiverWindow);
    } else if (call.count == 2 && strcasecmp(call.words[1].text, "dump") == 0) {
        DumpQuiver();
    }
    return Outcome::kRecord;
}

Outcome Bonuses(const CommandCall&) {
    if (Hooks().sendBonusesRequest != nullptr) Hooks().sendBonusesRequest();
    return Outcome::kRecord;
}

Outcome Journal(const CommandCall&) {
    ToggleJournalWindow();
    return Outcome::kRecord;
}

Outcome RealmWar(const CommandCall&) {
    ToggleRealmWarMap();
    return Outcome::kRecord;
}

// Only the dues form is rewritten: "&gc edit 3 dues 10" goes out as "&gc edit 3 due 10", cut to
// 2047 characters. Without a fifth word the line ends after "due ". Every other guild line is sent
// as typed.
Outcome GuildCommand(const CommandCall& call) {
    const CommandWord* words = call.words;
    if (call.count >= 4 && strcasecmp(words[1].text, "edit") == 0 && strcasecmp(words[3].text, "dues") == 0) {
        char line[2048];
        std::snprintf(line, sizeof line, "&gc edit %s due %s", words[2].text, call.count > 4 ? words[4].Rest() : "");
        SendServerCommand(line);
    } else {
        SendServerCommand(call.line);
    }
    return Outcome::kRecord;
}

// With the argument 1 SummonMount runs first, and a false result ends the command before the
// service hears of it. Other arguments go straight to the service.
Outcome Summon(const CommandCall& call) {
    if (std::strcmp(call.words[1].text, "1") == 0 && !SummonMount()) return Outcome::kRecord;
    SendServerCommand(call.line);
    return Outcome::kRecord;
}

// Each row holds the name, the text id of its localized name, the prefix length and the handler.
// Order matters, since the first matching row that does not decline wins. Rows with 0 as prefix
// length compare the whole word, so "&use" and "&use2" stay apart and "&rpfilteron" does not fall
// to "&rpfilter". A text id has no effect in a row that also has a prefix length.
const CommandRow kRows[] = {
    {"&qtd", 0, 0, QuitToDesktop},
    {"&macro", 0, 0, Macro},
    {"&rpfilter", 0, 0, RpFilter},
    {"&rpfilteron", 0, 0, RpFilterSwitchTo<1>},
    {"&rpfilteroff", 0, 0, RpFilterSwitchTo<0>},
    {"&ignore", 0, 0, Ignore},
    {"&help", 228, 0, Help},
    {"&follow", 230, 0, Follow<256, 0>},
    {"&stick", 231, 0, Follow<100, 1>},
    {"&face", 232, 0, Follow<0, 2>},
    {"&mbuy", 0, 5, MerchantBuy},
    {"&clock", 0, 0, Clock},
    {"&keyboard", 233, 0, Keyboard},
    {"&loc", 234, 0, Location},
    {"&colornames", 0, 0, NameStyle<1>},
    {"&oldnamecolors", 0, 0, NameStyle<0>},
    {"&shownames", 0, 0, NameVisibility},
    {"&hidenames", 0, 0, NameVisibility},
    {"&hidegraves", 0, 0, HideGraves},
    {"&scrollchat", 0, 0, ScrollChat},
    {"&vidreset", 0, 0, VideoReset},
    {"&qbar", 0, 5, QuickbarBank},
    {"&sshot", 0, 0, ScreenshotPrefix},
    {"&effects", 0, 0, Effects},
    {"&filter", 237, 0, BadWordFilter},
    {"&craft", 0, 0, CraftRealm},
    {"&showsel", 0, 0, ShowSelection},
    {"&chatlog", 0, 0, ChatLog},
    {"&delve", 0, 0, Delve},
    {"&use", 0, 0, UseSlot<1>},
    {"&use2", 0, 0, UseSlot<2>},
    {"&interact", 0, 0, Interact},
    {"&groundset", 0, 0, GroundSet},
    {"&vdestination", 0, 0, BoatDestination},
    {"&disembark", 0, 5, Disembark},
    {"&househelp", 0, 0, HouseHelp},
    {"&master", 0, 0, MasterLevel},
    {"&qbind", 0, 0, QuickBind},
    {"&qunbind", 0, 0, QuickUnbind},
    {"&quickbar", 0, 0, Quickbar},
    {"&setcamera", 0, 0, SetCamera},
    {"&resetcamera", 0, 0, ResetCamera},
    {"&clientsleep", 0, 9, ClientSleep},
    {"&quiver", 0, 0, Quiver},
    {"&bonuses", 0, 0, Bonuses},
    {"&journal", 0, 0, Journal},
    {"&realmwar", 0, 0, RealmWar},
    {"&rw", 0, 0, RealmWar},
    {"&map", 0, 0, Toggle<kMapWindow>},
    {"&title", 0, 0, Toggle<kTitleWindow>},
    {"&mount", 0, 0, Toggle<kMountWindow>},
    {"&social", 0, 0, Toggle<kSocialWindow>},
    {"&gc", 0, 0, GuildCommand},
    {"&summon", 0, 0, Summon},
};

}  // namespace

// The span refers to an array with static storage, so callers may keep it for the whole run.
std::span<const CommandRow> CommandRows() { return kRows; }
