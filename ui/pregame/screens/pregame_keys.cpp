/*
 * The first selection screen to take a character ends the chain; the login screen's answer counts
 * only when both decline.
 */
#include "ui/pregame/screens/pregame_keys.h"

#include "ui/pregame/screens/character_select_screen.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/realm_selection_screen.h"

int Pregame_KeyChar(int character) {
    if (RealmSelectionKeyChar(character) || CharacterSelectKeyChar(character)) return 1;
    return Pregame_LoginKeyChar(character);
}
