#pragma once

// The hood state of the cloak the object wears: 0 none, 1 and 2 hood modes
// that change the figure, 3 a hood that never does.
int GetCloakHoodState(int object);
