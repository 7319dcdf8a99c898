#pragma once

#include "ui/pregame/slots/slot_summary.h"

struct PregameOptionsEnvironment;

// The character selection screen: the realm's ten slots, the selected
// character in the realm's scene and the play, create, customise, delete,
// realm, options and quit buttons.

// Result codes of its frame.
enum CharacterSelectResult : int {
    kSelectNothing = 0,
    kSelectCreate = 1,
    kSelectDelete = 2,
    kSelectPlay = 3,
    kSelectQuit = 4,
    kSelectFigureChanged = 6,
    kSelectChangeRealm = 8,
    kSelectCustomise = 9,
};

// Builds the screen in the live owner of the pre-game screens; 1, or 0 while
// no owner lives.
int Pregame_CreateCharacterSelect(int slot, int realm);
int Pregame_DestroyCharacterSelect();
int Pregame_UpdateCharacterSelect(float clock);
int Pregame_CharSelectMouseEvent(int x, int y, int kind);
// Builds the figure of a slot's figure record in the scene, dressed in its
// worn items (model 0: none).
int Pregame_ShowSelectFigure(const SlotFigureRecord& figure);
// Copies the selected summary's figure record; the selected slot.
int Pregame_GetSelectedFigureRecord(SlotFigureRecord* record);
// A summary for a slot 0-9 (none empties it); 0 for other slots.
int Pregame_SetSlotSummary(int slot, const SlotSummary* summary);
int Pregame_SetSlotChangeMark(int slot, int mark);
// Copies the selected summary; the selected slot, -1 without a screen.
int Pregame_GetSelectedSlot(SlotSummary* summary);
// Typed characters while the screen exists; false without one.
bool CharacterSelectKeyChar(int character);
// The realm-change flag the selection hands to the creation screen.
int Pregame_GetRealmChangeFlag();
// The service's rule byte of the log-in reply (1 and 3 keep the realm
// buttons live).
void Pregame_SetServerRuleType(int rule);
// Whether a pre-game 3-D screen (selection or creation) is up.
bool Pregame_3DScreenUp();
void SetPregame3DScreenUp(bool up);
// What the options window shows of the adapter and the installation; the
// client hands it over before the screen is built.
void Pregame_SetOptionsEnvironment(const PregameOptionsEnvironment& environment);
