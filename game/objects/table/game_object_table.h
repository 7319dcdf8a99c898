#pragma once

// The table of objects in view.

// Creates the 2000-slot object table and its name tables.
void InitGameObjectTable();
// Frees the object table and its name tables.
void FreeGameObjectTable();
