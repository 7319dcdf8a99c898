#pragma once

#include <cstdint>

#include "ui/pregame/creation/creation_choices.h"
#include "ui/pregame/slots/slot_summary.h"

// The character creation screen: the race and class page and the appearance
// page over the realm's scene with the character's figure. Its frame returns
// a creation action for the creation loop.
enum CreationAction : int {
    kCreationLeave = -1,
    kCreationNothing = 0,
    kCreationCreate = 1,
    kCreationRebuildFigure = 2,
    kCreationCheckName = 3,
    kCreationToRealmSelection = 4,
    kCreationShapeChanged = 5,
    kCreationCustomised = 6,
};

// Builds the screen in the live owner of the pre-game screens; 1, or 0 while
// no owner lives. customise: the screen changes an existing character's
// looks.
int Pregame_CreateCharacterCreation(int realm, bool customise);
int Pregame_DestroyCharacterCreation();
int Pregame_UpdateCharacterCreation(float clock);
int Pregame_CreationMouseWheel(int x, int y, int steps);
int Pregame_CreationMouseEvent(int x, int y, int kind);
int Pregame_CreationKeyChar(int character);
int Pregame_GetCreationResult(unsigned char (&result)[kCreationResultSize]);
int Pregame_GetCreationChoice(unsigned char (&choice)[kAppearanceChoiceSize]);
// Builds the preview figure of an appearance choice in the screen's scene.
int Pregame_ShowCreationFigure(const unsigned char (&choice)[kAppearanceChoiceSize]);
int Pregame_GetCreationName(char* buffer, int size);
// The service's verdict on the name: invalid (1 refused), duplicate (1 taken).
int Pregame_CreationNameResult(const std::uint8_t* payload, int invalid, int duplicate);
int Pregame_SetCreationChoiceSet(int set);
int Pregame_OpenCustomizationIfRequested();
int Pregame_LoadCreationFromSummary(const SlotSummary& summary);
int Pregame_SetCreationCheckBox(int flag);
// The OK popup's text while it is shown ("" when none), for the tests.
const char* Pregame_CreationPopupText();
// The current page: 0 race and class, 1 appearance; -1 without a screen.
int Pregame_CreationPage();
// The camera's world position, for the tests; false without a screen.
bool Pregame_GetCreationCameraPosition(float (&position)[3]);
