#pragma once

// The hood state of the cloak the object wears: 0 none, 1 hood down, 2 hood
// up, 3 a hood that never changes the figure.
int GetCloakHoodState(int object);
