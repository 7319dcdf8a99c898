#pragma once

#include <cstdio>
#include <string>

// Data files are named by a folder number and a file name. Numbers 0 to 27 are
// sub-folders of the installation, relative to the working folder; 29 is the
// user's application-data folder (settings), 30 the documents folder (logs,
// chat logs, screenshots). Serves the main thread only.

inline constexpr int kUserFolder = 29;
inline constexpr int kDocumentsFolder = 30;
inline constexpr int kInstallFolder = 14;
// "Fonts": the bitmap fonts and the font textures.
inline constexpr int kFontsFolder = 7;

// Stores the two per-user root folders (each up to 263 characters).
void SetUserFolders(const char* userFolder, const char* documentsFolder);

// The folder's name: the table entry for 0 to 27, the stored root for 29 and
// 30, "<error>" for any other number.
const char* GetFolderName(int number);

// Joins the folder and the name with one backslash into outPath (bounded by
// outSize). Returns 1, or 0 when outSize is negative as a 16-bit number.
int MakeFolderPath(int number, const char* name, char* outPath, int outSize);

// MakeFolderPath into one shared 512-byte buffer, which the next call
// overwrites.
const char* GetFolderPath(int number, const char* name);

// The user's settings file: "user.dat" in the application-data folder.
std::string UserSettingsPath();

// Opens name in the documents folder when root is 30, otherwise in the
// application-data folder, with a C library mode. Null when it fails.
std::FILE* OpenUserFile(const char* name, const char* mode, int root);
