#pragma once

// Typed characters of the pre-game screens: to the realm selection screen
// when it exists, else to the character selection screen, else to the login
// screen; 1.
int Pregame_KeyChar(int character);
