/*
 * Runs the character creation screen and carries out the front end's changes to character slots.
 * The loop turns the screen's result bytes into a slot record: looks first, then the model.
 * Creating and deleting send the realm's list at once, while a customisation only changes the
 * record until PrepareSlotsForPlay finds the difference and sends it. The records in
 * CharacterSlots and the statuses in Client().choice.slots share one slot number that runs across
 * the realms, so both have to change together.
 */
#include "client/session/pregame/creation_loop.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/main_loop/main_window.h"
#include "client/messages/character_messages.h"
#include "client/net/link_settings.h"
#include "client/session/pregame/front_end.h"
#include "client/session/pregame/front_end_frame.h"
#include "client/state/client_state.h"
#include "client/state/installed_content.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/mouse_input.h"
#include "platform/file/file_system.h"
#include "ui/pregame/figures/figure_conversion.h"
#include "ui/pregame/figures/race_model_tables.h"
#include "ui/pregame/screens/creation_screen.h"
#include "ui/pregame/slots/slot_appearance.h"
#include "ui/pregame/slots/slot_loader.h"
#include "ui/pregame/slots/slot_summary.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

constexpr int kNameLimit = 19;
constexpr int kTutorialRegion = 27;

// The record's race must be set before this call, since it selects the block of rows. A race of 0
// with result[77] at 1 gives a negative index and falls back to entry 0, 0. A result[74] of 2
// picks column 1, the same value that is stored as gender.
void SetModelFromRow(CharacterSlotRecord& record, const unsigned char (&result)[kCreationResultSize]) {
    const int index = result[77] + record.race * kModelsPerRace - 13;
    if (index < 0) record.model = static_cast<std::uint16_t>(ModelTableEntry(0, 0));
    else record.model = static_cast<std::uint16_t>(ModelTableEntry(result[74] == 2 ? 1 : 0, index));
}

void TakeAppearance(CharacterSlotRecord& record, const unsigned char (&result)[kCreationResultSize]) {
    for (int i = 0; i < kAppearanceA; ++i) SetSlotAppearanceA(record, i, result[79 + i]);
    for (int i = 0; i < kAppearanceB; ++i) SetSlotAppearanceB(record, i, result[84 + i]);
    // The screen counts from 1 and the record from 0; a 0 here would wrap to 255.
    record.modelValueB = static_cast<std::uint8_t>(result[76] - 1);
}

// The preview figure of the current choice; the appearance names follow the
// choice set of its race.
void ShowPreview() {
    unsigned char choice[kAppearanceChoiceSize];
    Pregame_GetCreationChoice(choice);
    Pregame_ShowCreationFigure(choice);
    // The first two choice bytes form one number, low byte first: 2 and 1 give 258.
    Pregame_SetCreationChoiceSet(choice[0] | choice[1] << 8);
}

}  // namespace

void FilterCharacterName(const char* typed, char* out, int outSize) {
    int n = 0;
    // The limit counts typed characters, not kept ones, so dropped blanks and digits use it up
    // too: "Ab 3c" becomes "Abc" after five steps. A null text gives an empty name, and one byte
    // of out is kept for the terminator.
    for (int i = 0; typed != nullptr && typed[i] != '\0' && i < kNameLimit && n < outSize - 1; ++i) {
        const auto c = static_cast<unsigned char>(typed[i]);
        if (c != ' ' && std::isalpha(c)) out[n++] = static_cast<char>(c);
    }
    out[n] = '\0';
}

const char* LayoutFileOfName(const char* name, char* out, int outSize) {
    out[0] = '\0';
    if (name == nullptr || name[0] == '\0') return out;
    for (const char* c = name; *c != '\0'; ++c) {
        // One character other than a letter rejects the whole name, so no dot or path separator
        // can reach the file name.
        if (!std::isalpha(static_cast<unsigned char>(*c))) return out;
    }
    std::snprintf(out, static_cast<std::size_t>(outSize), "%s.ini", name);
    return out;
}

int StoreNewCharacter(const unsigned char (&result)[kCreationResultSize], int slot) {
    CharacterChoice& chosen = Client().choice;
    if (slot < 0 || slot >= kCharacterSlots) return 1;
    CharacterSlotRecord& record = CharacterSlots[slot];
    // Empties the slot first, so that no value of an earlier character stays in a field that is
    // not set below.
    record = CharacterSlotRecord{};
    char typed[kCreationResultSize] = {};
    // The buffer starts zeroed and only 63 bytes are copied, so the typed name is terminated even
    // when it fills them.
    std::memcpy(typed, result, 63);
    FilterCharacterName(typed, record.name, sizeof record.name);
    record.classId = result[72];
    record.race = result[73];
    record.gender = static_cast<std::uint8_t>(result[74] - 1);
    record.modelValueA = result[75];
    // A result[78] of 2 gives 1, which replaces the realm's home region with the tutorial region
    // further down.
    record.tutorial = static_cast<std::uint16_t>(result[78] - 1);
    record.class58 = record.classId == 58 ? 1 : 0;
    TakeAppearance(record, result);
    SetModelFromRow(record, result);
    ConvertSlotAppearance(slot, -1);
    record.value128 = 0;
    record.level = 1;
    std::memcpy(record.statBytes, result + 64, sizeof record.statBytes);
    record.region = static_cast<std::uint16_t>(chosen.currentRealm == 2 ? 100 : chosen.currentRealm == 3 ? 200 : 1);
    if (record.tutorial == 1) record.region = kTutorialRegion;
    record.realm = static_cast<std::uint16_t>(chosen.currentRealm);
    SendMsg205(record.name);
    // Status 2 marks the slot as filled; FindSlotByName compares names only in slots with this
    // status.
    chosen.slots[slot].status = 2;
    SendCharacterList(chosen.currentRealm, kCreateOperation);
    return 1;
}

// Name, race, class and gender stay as they are; the model is looked up with the race already in
// the slot.
int StoreCustomisation(const unsigned char (&result)[kCreationResultSize], int slot) {
    if (slot < 0 || slot >= kCharacterSlots) return 1;
    CharacterSlotRecord& record = CharacterSlots[slot];
    TakeAppearance(record, result);
    SetModelFromRow(record, result);
    ConvertSlotAppearance(slot, -1);
    return 1;
}

int PrepareSlotsForPlay() {
    const int base = RealmSlotBase(Client().choice.currentRealm);
    bool changed = false;
    for (int i = base; i < base + kSlotsPerRealm; ++i) {
        CharacterSlotRecord& record = CharacterSlots[i];
        // A slot counts only when flagA is set and its looks differ from the saved ones. However
        // many slots changed, the list is sent once after the loop.
        if (record.flagA != 0 && AppearanceDiffersFromSaved(record)) {
            record.flagA = 2;
            record.state = 2;
            changed = true;
        }
    }
    if (changed) SendCharacterList(Client().choice.currentRealm, kCustomiseOperation);
    return 1;
}

// The name is needed for both the layout file and the delete message, so both come before the
// record is cleared. A name that gives no file name skips the file removal, but the slot is still
// deleted.
int DeleteCharacter(int slot) {
    if (slot < 0 || slot >= kCharacterSlots) return 1;
    CharacterSlotRecord& record = CharacterSlots[slot];
    if (record.name[0] != '\0') {
        char file[64];
        if (LayoutFileOfName(record.name, file, sizeof file)[0] != '\0') {
            const std::string path = GetFolderPath(kUserFolder, file);
            DebugLog("Attempting delete file [%s]!\n", path.c_str());
            PathRemove(path.c_str());
        }
    }
    SendDeleteCharacter(record.name);
    record = CharacterSlotRecord{};
    Client().choice.slots[slot].status = 0;
    // The emptied slot carries level 1 only while the list is sent, and goes back to 0 right
    // after.
    record.level = 1;
    SendCharacterList(Client().choice.currentRealm, kDeleteOperation);
    record.level = 0;
    return 1;
}

int RunCharacterCreationLoop(int slot, int realm) {
    ClearKeyStates();
    ClearMessages();
    Pregame_CreateCharacterCreation(realm, CreationMode == 2);
    // Mode 2 customises, so the screen starts from the character in the slot; otherwise it starts
    // without one.
    if (slot >= 0 && slot < kCharacterSlots && CreationMode == 2) {
        Pregame_LoadCreationFromSummary(BuildCreationSummary(CharacterSlots[slot]));
    }
    // The check box starts ticked only when no slot of any realm holds a name, that is, for a
    // player without characters.
    if (InstalledContent().tutorialPresent != 0) {
        bool anyName = false;
        for (const CharacterSlotRecord& record : CharacterSlots) anyName = anyName || record.name[0] != '\0';
        Pregame_SetCreationCheckBox(anyName ? 0 : 1);
    }
    ShowPreview();
    int result = 0;
    bool leave = false;
    while (!leave) {
        const float clock = RunPregameFrameBody();
        const int action = Pregame_UpdateCharacterCreation(clock);
        unsigned char creation[kCreationResultSize] = {};
        switch (action) {
            case kCreationLeave: leave = true; break;
            case kCreationCreate:
                Pregame_GetCreationResult(creation);
                StoreNewCharacter(creation, slot);
                leave = true;
                break;
            case kCreationRebuildFigure:
            case kCreationShapeChanged: ShowPreview(); break;
            // Only sends the question; the screen stays open and the loop goes on.
            case kCreationCheckName: {
                char name[100];
                Pregame_GetCreationName(name, sizeof name);
                SendNameCheck(name);
                break;
            }
            case kCreationToRealmSelection:
                result = -1;
                leave = true;
                break;
            case kCreationCustomised:
                Pregame_GetCreationResult(creation);
                StoreCustomisation(creation, slot);
                leave = true;
                break;
            default: break;
        }
        // Tested after the action, so a character confirmed in the same frame is still stored
        // before the loop ends.
        if (Client().run.quitRequested != 0) leave = true;
    }
    Pregame_DestroyCharacterCreation();
    return result;
}

int EnterCharacterCreation(int slot, int realm) {
    Client().run.gameState = kStateCharacterSelect;
    MouseInput::ForceCursorVisible();
    ClearKeyStates();
    ClearMessages();
    return RunCharacterCreationLoop(slot, realm);
}

void LoadCharacterSlot(int slot) {
    if (slot < 0 || slot >= kCharacterSlots) return;
    LocalModeFigure local;
    if (ConnectionMode == kConnectionOnline) {
        // Online, only status 2 (filled) or 0 (empty) may be loaded; with any other status the
        // player is left unchanged.
        if (Client().choice.slots[slot].status != 2 && Client().choice.slots[slot].status != 0) {
            DebugLog("Attempting Multi_User Load Character when Character not sent!\n");
            return;
        }
    } else {
        // Without a connection the figure's name and icon come from localmode.txt, with "NoName"
        // and 14 passed as defaults.
        const std::string file = GetFolderPath(kUserFolder, "localmode.txt");
        char name[64];
        IniGetString(file.c_str(), "figure", "name", name, sizeof name, "NoName", false);
        local.name = name;
        IniGetInt(file.c_str(), "figure", "icon", &local.icon, 14, false);
    }
    LoadSlotIntoPlayer(CharacterSlots[slot], local);
}
