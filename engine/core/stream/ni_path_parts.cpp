/*
 * Cuts a path into fixed-size fields and builds one from them again. Fields are filled through
 * CopyPart, which cuts long text and ends it with a terminator. Split leaves the last separator on
 * the directory and the dot on the extension, and Join adds either only where it is missing, so a
 * path whose parts fit comes back unchanged.
 */
#include "engine/core/stream/ni_path_parts.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The size must be at least 1, or the subtraction would wrap; Join returns early for zero. A
// 300-character part in a 256-byte field keeps 255.
void CopyPart(char* pcOut, unsigned uiSize, const char* pcBegin, size_t uiLength)
{
    if (uiLength >= uiSize)
        uiLength = uiSize - 1;
    std::memcpy(pcOut, pcBegin, uiLength);
    pcOut[uiLength] = '\0';
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

void NiPathParts::Split(const char* pcPath)
{
    *this = NiPathParts();
    if (!pcPath)
        return;
    const char* pcRest = pcPath;
    // Testing the first character keeps the second from being read past the end of an empty
    // string.
    if (pcRest[0] && pcRest[1] == ':') {
        CopyPart(m_acDrive, sizeof(m_acDrive), pcRest, 2);
        pcRest += 2;
    }
    const char* pcLastSeparator = nullptr;
    for (const char* pc = pcRest; *pc; ++pc)
        if (IsSeparator(*pc))
            pcLastSeparator = pc;
    const char* pcFile = pcRest;
    if (pcLastSeparator) {
        CopyPart(m_acDirectory, sizeof(m_acDirectory), pcRest, static_cast<size_t>(pcLastSeparator + 1 - pcRest));
        pcFile = pcLastSeparator + 1;
    }
    // The search starts after the last separator, so a dot in a folder name is ignored: "a.b/c"
    // has no extension, while "x.tar.gz" gives "x.tar" and ".gz".
    const char* pcDot = std::strrchr(pcFile, '.');
    size_t uiNameLength = pcDot ? static_cast<size_t>(pcDot - pcFile) : std::strlen(pcFile);
    CopyPart(m_acName, sizeof(m_acName), pcFile, uiNameLength);
    if (pcDot)
        CopyPart(m_acExtension, sizeof(m_acExtension), pcDot, std::strlen(pcDot));
}

void NiPathParts::Join(char* pcPath, unsigned uiSize) const
{
    if (!pcPath || uiSize == 0)
        return;
    std::string kPath = m_acDrive;
    std::string kDirectory = m_acDirectory;
    // Directory "data" with sub-folder "tex" becomes "data\tex\" once the separators are in. An
    // added separator is a backslash even if the path uses slashes.
    if (m_acSubFolder[0]) {
        if (!kDirectory.empty() && !IsSeparator(kDirectory.back()))
            kDirectory += '\\';
        kDirectory += m_acSubFolder;
    }
    kPath += kDirectory;
    if (!kDirectory.empty() && !IsSeparator(kDirectory.back()))
        kPath += '\\';
    kPath += m_acName;
    if (m_acExtension[0] && m_acExtension[0] != '.')
        kPath += '.';
    kPath += m_acExtension;
    CopyPart(pcPath, uiSize, kPath.data(), kPath.size());
}

void NiPathParts::SetDrive(const char* pcDrive)
{
    // The field holds two characters and a terminator, exactly enough for "C:"; null empties it.
    CopyPart(m_acDrive, sizeof(m_acDrive), pcDrive ? pcDrive : "", pcDrive ? std::strlen(pcDrive) : 0);
}

void NiPathParts::SetDirectory(const char* pcDirectory)
{
    CopyPart(m_acDirectory, sizeof(m_acDirectory), pcDirectory ? pcDirectory : "",
             pcDirectory ? std::strlen(pcDirectory) : 0);
}

void NiPathParts::SetSubFolder(const char* pcSubFolder)
{
    CopyPart(m_acSubFolder, sizeof(m_acSubFolder), pcSubFolder ? pcSubFolder : "",
             pcSubFolder ? std::strlen(pcSubFolder) : 0);
}

void NiPathParts::SetExtension(const char* pcExtension)
{
    CopyPart(m_acExtension, sizeof(m_acExtension), pcExtension ? pcExtension : "",
             pcExtension ? std::strlen(pcExtension) : 0);
}
