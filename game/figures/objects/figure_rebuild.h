#pragma once

// Rebuilds an object's figure in place when its equipment, hood or
// appearance changes: the part meshes (only when they changed, or always with
// force), then the part textures, the worn items' looks, the armour variants
// and the face and hair. 1 when the object has a figure, else 0. Object 0,
// the local player's record before the world, dresses the character
// screens' figure.
int GameObjectRebuildFigure(int object, bool force);
// Re-applies the object's display toggles (their render modes) to its
// figure, as after a new model.
void RefreshObjectFigureParts(int object);
// Sets the object's part-display state, rebuilding its figure when asked.
void SetObjectPartState(int value, int object, bool rebuild);
// Stores the hood state; with rebuild, a cloak whose hood changes the figure
// rebuilds it. False when the state was unchanged.
bool GameObjectSetHood(int object, int hoodUp, bool rebuild);
