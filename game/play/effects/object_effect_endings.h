#pragma once

// Ends the effects an object carries.

// The four attached effect groups.
void EndAllAttachedGroups(int object);
