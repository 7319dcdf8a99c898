#pragma once

// Plays the death of a figure (its death animation, then the corpse pose).
void FigurePlayDeath(int figure);
