#pragma once

// The application-data and documents user folders.

// Creates the folder; true when it was created or exists already, else a
// message box names it and the result is false.
bool EnsureFolder(const char* path);
// Builds and creates both user folders and registers them; false on the
// first failure.
bool InitUserFolders();
// The content sub-folder of the application-data user folder: the paths.dat
// [paths] "settings" value when it is a single folder name, else by the
// installed loading content.
void ChooseContentFolder(char* out, int outSize);
