#pragma once

// The play floor starts the object table: it hands the floors below it what
// they ask of the play floor (the release of an object's figure, effects and
// mounts, the look of a fresh slot, the ridden mount and wall climbing) and
// creates the table. Every program that uses game objects starts the table
// through it.
void InitGameObjectTable();
// Hands over the hooks alone, for code that runs the play floor without the
// object table.
void ConnectPlayHooks();
