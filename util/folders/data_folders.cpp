/*
 * Turns a folder number and a file name into a path. GetFolderName picks the folder from a fixed
 * table or from the two roots stored by SetUserFolders, MakeFolderPath joins it with the name, and
 * the remaining functions build on that join. SetUserFolders has to run before paths under the
 * user or documents folder are asked for, since both roots start out empty.
 */
#include "util/folders/data_folders.h"

#include "platform/file/file_system.h"
#include "util/text/bounded_text.h"

#include <cstdint>
#include <cstring>

namespace {

// The position in the table is the folder number, so entries must keep their places: "Fonts" has
// to stay at 7 and "." at 14. Some folders answer to several numbers, such as "Zones\\Trees" to
// 22, 23 and 24.
constexpr const char* kFolderTable[] = {
    "anims",          "Charman",        "Effects",           "Effects",
    "Figures",        "Figures\\skins", "Figures\\mskins",   "Fonts",
    "Icons",          "Items",          "Items\\PSkins",     "Sounds",
    "Miles\\6.5",     "Stylemap",       ".",                 "Loading",
    "Materials",      "Water",          "Zones\\DNIFs",      "Zones\\NIFs",
    "Zones\\NIFs",    "Zones\\TerrainTex", "Zones\\Trees",   "Zones\\Trees",
    "Zones\\Trees",   "Zones\\Sky",     "Zones\\Sky",        "Ui\\Maps",
};
constexpr int kTableSize = static_cast<int>(sizeof(kFolderTable) / sizeof(kFolderTable[0]));

constexpr std::size_t kRootSize = 264;
char gUserFolder[kRootSize];
char gDocumentsFolder[kRootSize];
char gPathBuffer[512];

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

void SetUserFolders(const char* userFolder, const char* documentsFolder) {
    CopyBounded(gUserFolder, kRootSize, userFolder);
    CopyBounded(gDocumentsFolder, kRootSize, documentsFolder);
}

const char* GetFolderName(int number) {
    if (number >= 0 && number < kTableSize)
        return kFolderTable[number];
    if (number == kUserFolder)
        return gUserFolder;
    if (number == kDocumentsFolder)
        return gDocumentsFolder;
    return "<error>";
}

int MakeFolderPath(int number, const char* name, char* outPath, int outSize) {
    // The size is judged by its low 16 bits as well: 40000 reads as -25536 and is refused, with
    // outPath untouched.
    if (static_cast<std::int16_t>(outSize) < 0 || !outPath || outSize <= 0)
        return 0;
    std::size_t size = static_cast<std::size_t>(outSize);
    CopyBounded(outPath, size, GetFolderName(number));
    if (!name || !*name)
        return 1;
    std::size_t length = std::strlen(outPath);
    bool folderEndsInSeparator = length > 0 && IsSeparator(outPath[length - 1]);
    const char* rest = name;
    // Leading separators of the name are dropped so that the join has just one: folder 7 with
    // "\\a.tga" gives "Fonts\\a.tga".
    while (IsSeparator(*rest))
        ++rest;
    // With an empty root no backslash is added, which leaves the bare name, a relative path.
    if (length > 0 && !folderEndsInSeparator)
        AppendBounded(outPath, size, "\\");
    AppendBounded(outPath, size, rest);
    return 1;
}

const char* GetFolderPath(int number, const char* name) {
    // The buffer is cleared before name is read, so name must not point into an earlier result of
    // this function.
    std::memset(gPathBuffer, 0, sizeof(gPathBuffer));
    MakeFolderPath(number, name, gPathBuffer, static_cast<int>(sizeof(gPathBuffer)));
    return gPathBuffer;
}

std::string UserSettingsPath() { return GetFolderPath(kUserFolder, "user.dat"); }

std::FILE* OpenUserFile(const char* name, const char* mode, int root) {
    char path[512];
    // A root other than 30 falls back to the user folder; the local buffer leaves the path last
    // returned by GetFolderPath intact.
    MakeFolderPath(root == kDocumentsFolder ? kDocumentsFolder : kUserFolder, name, path,
                   static_cast<int>(sizeof(path)));
    return PathOpen(path, mode);
}
