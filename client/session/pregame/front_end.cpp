/*
 * Takes the player from the login screen through realm and character choice to the point of
 * joining a world. RunFrontEndStep runs one stage per call, picked from the state it finds: not
 * logged in, no realm yet, a character named on the command line, or else character selection. It
 * returns the next game state, or 0 when none is asked for. What was reached is kept in
 * Client().choice and Replies().login, so a following call carries on from there.
 */
#include "client/session/pregame/front_end.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <strings.h>
#include <string>

#include "client/diagnostics/system_report.h"
#include "client/main_loop/command_line.h"
#include "client/main_loop/main_window.h"
#include "client/messages/character_messages.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/session/login_sequence.h"
#include "client/session/pregame/creation_loop.h"
#include "client/session/pregame/front_end_frame.h"
#include "client/session/pregame/options_environment.h"
#include "client/session/server_waits.h"
#include "client/state/client_state.h"
#include "client/state/client_version.h"
#include "client/state/service_replies.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/mouse_input.h"
#include "game/state/settings/menu_options.h"
#include "platform/file/path_resolver.h"
#include "game/state/table/game_object_table.h"
#include "ui/pregame/screens/character_select_screen.h"
#include "ui/pregame/screens/login_fields.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/realm_selection_screen.h"
#include "ui/pregame/settings/stored_settings.h"
#include "ui/windows/options/pregame_options_window.h"
#include "ui/pregame/text/pregame_texts.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/time/clock.h"

// 1 creates a new character and 2 customises an existing one; set by the selection loop and read
// by the creation loop.
int CreationMode = 0;
int QuitFromSelection = 0;
unsigned char QuickLoginMade = 0;

namespace {

constexpr int kLoggedIn = 7;
constexpr int kNotLoggedIn = -2;
constexpr int kSpecialClass = 58;
constexpr std::uint32_t kClosingWait = 3333;

struct LoginValues {
    std::string account;
    std::string password;
    int saveinfo = 1;
};
LoginValues g_login;


// user.dat holds the saved account; only its owner may read it.
void ProtectUserSettingsPath() {
    std::error_code error;
    // Replaces the whole mode with read and write for the owner. The error code overload keeps a
    // failure, such as a missing file, from throwing. Called after the settings are written, so
    // that a file created by the write gets the mode too.
    std::filesystem::permissions(ResolvePath(UserSettingsPath().c_str()), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
}

std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

int ReadSaveInfo() {
    int value = 1;
    IniGetInt(UserSettingsPath().c_str(), "main", "saveinfo", &value, 1, false);
    return value;
}

// First slot of the realm's block: 0 for realm 1, kSlotsPerRealm for realm 2, twice that for realm
// 3. Any other realm falls back to the first block.
int RealmBase(int realm) { return realm >= 1 && realm <= 3 ? (realm - 1) * kSlotsPerRealm : 0; }

// Choice and assignment are set together, so that no old assignment outlives the choice. With 0
// both are cleared, and the next RunFrontEndStep goes through a realm branch again.
void SetRealm(int realm) {
    Client().choice.currentRealm = realm;
    Replies().login.realmAssignment = realm;
}

// The mouse choices of the option menus: capture on for choice 1, the
// mouse look mode and its sensitivity as chosen.
void ApplyMouseChoices(const MenuOptionWords& menus) {
    MouseInput::SetCaptureMode(menus.mouseCapture == 1 ? 1 : 0);
    MouseInput::lookMode = menus.mouseLook;
    MouseInput::sensitivity = menus.mouseSensitivity;
}

bool QuitNow() { return Client().run.quitRequested != 0 || Client().run.quitMessageSeen != 0; }

void ShowSelectedFigure() {
    SlotFigureRecord figure;
    Pregame_GetSelectedFigureRecord(&figure);
    SlotSummary summary;
    Pregame_GetSelectedSlot(&summary);
    // The summary holds the class only as text, so it is compared with the name of class 58. The
    // flag goes on object 0 before the figure is shown.
    GetGameObject(0).specialModel =
        std::strcmp(summary.className, ClassNameText(kSpecialClass)) == 0 ? 1 : 0;
    Pregame_ShowSelectFigure(figure);
}

}  // namespace

bool CommandLineLoginGiven() { return CommandLineLogin.present != 0 && CommandLineLogin.accountName[0] != '\0'; }

void CreateLoginScreenFromSettings(int fromCommandLine) {
    char version[16];
    // Entry 0 is left out and the last two entries run together: 1, 2 and 3 give "1.23".
    std::snprintf(version, sizeof version, "%d.%d%d", ClientVersion()[1], ClientVersion()[2], ClientVersion()[3]);
    // With a command line login the fields start empty and the save box off. Otherwise the saved
    // account is filled in, but the password is left empty.
    if (fromCommandLine != 0) {
        Pregame_CreateLoginScreen(version, "", "", 0);
        return;
    }
    const std::string account = TrimTrailingBlanks(LoadSavedAccount());
    Pregame_CreateLoginScreen(version, account.c_str(), "", ReadSaveInfo());
}

// Returns kLoggedIn when the fields were submitted, which is not yet an accepted log-in: that is
// settled in the connect state. Any other way out, including a quit, returns kNotLoggedIn, which
// the caller turns into kStateQuit.
int RunLoginLoop() {
    const ClientRun& run = Client().run;
    int result = kNotLoggedIn;
    Pregame_ActivateLoginFields();
    Pregame_UpdateLoginScreen(run.loadingProgress);
    while (true) {
        RunPregameFrameBody();
        const int code = Pregame_UpdateLoginScreen(run.loadingProgress);
        if (code == -1 || QuitNow()) break;
        if (code == 1) {
            result = kLoggedIn;
            break;
        }
        if (code == 3) break;
    }
    Pregame_UpdateLoginScreen(run.loadingProgress);
    if (result == kLoggedIn) {
        char account[64];
        char password[64];
        // The fields are read before the screen is closed below.
        Pregame_GetLoginFields(account, sizeof account, password, sizeof password);
        g_login.account = account;
        g_login.password = password;
        const int save = Pregame_GetSaveInfo();
        // Only the account is passed on for saving, not the password. With the box off just the
        // box's state is written, for ReadSaveInfo to find next time.
        if (save == 1) SaveLoginFields(account, true);
        else IniSetInt(UserSettingsPath().c_str(), "main", "saveinfo", save);
        ProtectUserSettingsPath();
        std::fill(std::begin(password), std::end(password), '\0');
    }
    Pregame_CloseLoginScreen();
    const std::uint64_t start = GetTime();
    // Keeps drawing until the screen reports its closing mode. The time limit lets the client go
    // on even if that mode is not reached.
    do {
        Pregame_UpdateLoginScreen(run.loadingProgress);
    } while (Pregame_GetLoginMode() != kLoginModeClosing && GetTime() - start < kClosingWait);
    return result;
}

int RunRealmSelectLoop() {
    ClearKeyStates();
    ClearMessages();
    // A preset realm is used once and then zeroed, so a later change of realm shows the screen.
    // The return comes before the screen is created, so there is nothing to destroy.
    if (AutoRealm >= 1 && AutoRealm <= 3) {
        SetRealm(AutoRealm);
        AutoRealm = 0;
        return 0;
    }
    Pregame_CreateRealmSelection();
    int result = 0;
    while (true) {
        const float clock = RunPregameFrameBody();
        const int code = Pregame_UpdateRealmSelection(clock);
        if (code == 1) {
            // Offline the choice ends the screen, but the current realm is not changed.
            if (ConnectionMode == kConnectionOnline) SetRealm(Pregame_GetChosenRealm());
            break;
        }
        if (code == 2 || QuitNow()) {
            result = kStateQuit;
            break;
        }
    }
    Pregame_DestroyRealmSelection();
    return result;
}

// Returns the slot number plus 1, so that 0 can mean "not found": a match in slot 3 gives 4. Case
// is ignored.
int FindSlotByName(const char* name) {
    const int base = RealmBase(Client().choice.currentRealm);
    int known = 0;
    for (int i = base; i < base + kSlotsPerRealm; ++i) {
        const int status = Client().choice.slots[i].status;
        if (status == 2 && strcasecmp(CharacterSlots[i].name, name) == 0) return i + 1;
        // Counts the slots whose status is settled, empty or filled. Once the whole realm is
        // settled without a match, waiting longer is pointless, so the error is shown and a quit
        // requested. With fewer settled, 0 tells RunQuickLogin to look again after the next frame.
        known += status == 0 || status == 2 ? 1 : 0;
    }
    if (known == kSlotsPerRealm) {
        ShowErrorScreen(7);
        Client().run.quitRequested = 1;
    }
    return 0;
}

int RunQuickLogin() {
    CharacterChoice& chosen = Client().choice;
    ClearKeyStates();
    ClearMessages();
    if (chosen.lastSlot < 0) chosen.lastSlot = 0;
    int result = 0;
    while (Client().run.gameState != kStateQuit) {
        RunPregameFrameBody();
        if (Client().run.gameState == kStateQuit) return kStateQuit;
        const int found = FindSlotByName(CommandLineLogin.characterName);
        if (found > 0) {
            chosen.lastSlot = found - 1;
            QuickLoginMade = 1;
            result = kStateJoin;
            break;
        }
        // Also ends the loop after FindSlotByName has given up, since that sets quitRequested.
        if (QuitNow()) {
            result = kStateQuit;
            break;
        }
    }
    // The name is used up here, so a later RunFrontEndStep opens the character selection instead
    // of joining again. Clearing the realm likewise keeps the command line from overriding a later
    // change of realm.
    CommandLineLogin.characterName[0] = '\0';
    CommandLineLogin.realm = 0;
    return result;
}

int RunCharacterSelectLoop() {
    CharacterChoice& choice = Client().choice;
    ClearKeyStates();
    ClearMessages();
    int result = 0;
    if (choice.lastSlot < 0) choice.lastSlot = 0;
    const int base = RealmBase(choice.currentRealm);
    // lastSlot counts across the realms, while the screen counts within one. With a base of 10,
    // slot 12 becomes 2; slot 3, left from another realm, becomes -7 and falls back to 0.
    int selected = choice.lastSlot - base;
    if (choice.currentRealm < 1 || choice.currentRealm > 3 || selected < 0 || selected > 9) selected = 0;
    Pregame_SetServerRuleType(Replies().account.serverRuleSet);
    Pregame_SetOptionsEnvironment(GatherOptionsEnvironment());
    Pregame_CreateCharacterSelect(selected, choice.currentRealm);
    BuildSlotSummaries(1);
    bool leave = false;
    while (!leave) {
        if (Client().run.gameState == kStateQuit) {
            result = kStateQuit;
            break;
        }
        const float clock = RunPregameFrameBody();
        // Tested again because the frame that just ran may have changed the game state.
        if (Client().run.gameState == kStateQuit) {
            result = kStateQuit;
            break;
        }
        BuildSlotSummaries(0);
        const int code = Pregame_UpdateCharacterSelect(clock);
        const bool online = ConnectionMode == kConnectionOnline;
        // Back from the screen's count to the slot number across the realms, as the records and
        // statuses need it.
        const int chosen = Pregame_GetSelectedSlot(nullptr) + base;
        switch (code) {
            case -1:
            case 5: leave = true; break;
            case kSelectCreate:
            case kSelectCustomise:
                // Offline no creation state follows: the screen closes with result 0.
                if (online) {
                    result = kStateCharacterSelect;
                    choice.lastSlot = chosen;
                    CreationMode = code == kSelectCreate ? 1 : 2;
                }
                leave = true;
                break;
            // The result stays 0, so the next front end step builds the selection anew with the
            // emptied slot.
            case kSelectDelete:
                choice.lastSlot = chosen;
                if (choice.lastSlot >= 0 && choice.lastSlot < kCharacterSlots) DeleteCharacter(choice.lastSlot);
                leave = true;
                break;
            case kSelectPlay:
                choice.lastSlot = chosen;
                // Changed looks are sent before the state changes, so the service has them ahead
                // of the join.
                PrepareSlotsForPlay();
                result = online ? kStateJoin : kStateWorld;
                leave = true;
                break;
            case kSelectQuit:
                QuitFromSelection = 1;
                result = kStateQuit;
                leave = true;
                break;
            case kSelectFigureChanged: ShowSelectedFigure(); break;
            // With the realm back at 0 and the statuses reset, the next step starts from the realm
            // choice instead of the old realm's slots.
            case kSelectChangeRealm:
                SetRealm(0);
                ResetSlotStatuses();
                leave = true;
                break;
            default:
                // A quit is noticed only in a frame without an action. A figure change is handled
                // first and the quit is seen in a later frame, as its flag stays set.
                if (QuitNow()) {
                    result = kStateQuit;
                    leave = true;
                }
        }
    }
    Pregame_DestroyCharacterSelect();
    return result;
}

int RunFrontEndStep() {
    // A reference, so the last_slot saved at the end is the one the loops below have chosen.
    const CharacterChoice& chosen = Client().choice;
    LoginExchange& exchange = Replies().login;
    ClearKeyStates();
    MouseInput::ForceCursorVisible();
    DetectSystemAndAdapter();
    LoadMenuOptions();
    g_login.account = TrimTrailingBlanks(LoadSavedAccount());
    g_login.saveinfo = ReadSaveInfo();
    // A command line login replaces the saved account for this step, and the login screen is
    // skipped.
    if (CommandLineLoginGiven()) {
        g_login.account = CommandLineLogin.accountName;
        g_login.password = CommandLineLogin.password;
    }
    int result = 0;
    if (exchange.loginAccepted == 0) {
        if (CommandLineLoginGiven()) {
            result = kStateConnect;
        } else {
            result = RunLoginLoop() == kLoggedIn ? kStateConnect : kStateQuit;
            if (result == kStateConnect) SetLoginFields(g_login.account.c_str(), g_login.password.c_str());
            // The password must be handed to SetLoginFields before this line, which overwrites it
            // with zeros of the same length, also when the player quits.
            g_login.password.assign(g_login.password.size(), '\0');
        }
    } else if (CommandLineLoginGiven() && chosen.currentRealm == 0 && CommandLineLogin.realm >= 1 &&
               CommandLineLogin.realm <= 3) {
        // Only the realm is set in this call; the result stays 0 and the character stage waits for
        // the next one.
        SetRealm(CommandLineLogin.realm);
    } else if (chosen.currentRealm == 0) {
        SendMsg252();
        // An answer of -1 lets the player choose on the realm screen, and 1 to 3 is taken as the
        // realm. Any other answer leaves the realm at 0, so the next call asks again.
        const int answer = WaitForRealmAssignment(ServiceLink(), exchange);
        if (answer == -1) result = RunRealmSelectLoop();
        else if (answer >= 1 && answer <= 3) SetRealm(answer);
    } else if (CommandLineLogin.characterName[0] != '\0') {
        result = RunQuickLogin();
    } else {
        result = RunCharacterSelectLoop();
    }
    // Set after the stages, so the loops above still read the mode as it stood before this step.
    ConnectionMode = exchange.loginAccepted != 0 ? kConnectionOnline : kConnectionOffline;
    ApplyMouseChoices(MenuOptions());
    MouseInput::ForceCursorVisible();
    IniSetInt(UserSettingsPath().c_str(), "main", "last_slot", chosen.lastSlot);
    ProtectUserSettingsPath();
    ApplyStoredSettings();
    return result;
}
