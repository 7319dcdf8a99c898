#pragma once

// Rebuilds an object's figure from its model, variant and equipment (force:
// even when nothing changed), and refreshes its part toggles.
void GameObjectRebuildFigure(int object, bool force);
void RefreshObjectFigureParts(int object);
// Sets the object's part-display state, rebuilding its figure when asked.
void SetObjectPartState(int value, int object, bool rebuild);
