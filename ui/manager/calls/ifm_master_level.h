#pragma once

// The flat calls of the master-level window ("master_level", kind 43): the
// progress numbers, the list of the level's steps and the level shown.

// The experience and realm points of the current master level.
void IFM_SetMasterProgress(int experience, int realmPoints);
void IFM_ClearMasterList();
// Appends the text to the list as a paragraph.
void IFM_AddMasterListText(const char* text);
// Keeps the level in the manager and titles the window with it.
void IFM_ShowMasterLevel(int level);
