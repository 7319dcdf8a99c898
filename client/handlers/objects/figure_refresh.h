#pragma once

// Steps the appearance messages share once an object's model or equipment
// changed.

// Places the object's figure at its position (raised by the figure's height
// offset) and heading, shows it and refreshes its properties and effects.
void PlaceAndShowFigure(int object);
// Rebuilds the object's figure, attaches its held items again and shows it
// with its properties and effects refreshed.
void RebuildAndShowFigure(int object);
