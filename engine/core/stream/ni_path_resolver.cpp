/*
 * Offers the name as given, then the bare file name, then paths under the base folder, with
 * m_iCandidate remembering the position between calls; SetName does not rewind it, so Reset has
 * to.
 */
#include "engine/core/stream/ni_path_resolver.h"

#include <cstdio>
#include <strings.h>

#include "engine/core/stream/ni_path_parts.h"

void NiPathResolver::SetName(const char* pcName)
{
    std::snprintf(m_acName, sizeof(m_acName), "%s", pcName ? pcName : "");
}

void NiPathResolver::SetBaseFolder(const char* pcPath)
{
    NiPathParts kParts;
    kParts.Split(pcPath);
    std::snprintf(m_acBaseFolder, sizeof(m_acBaseFolder), "%s%s", kParts.m_acDrive, kParts.m_acDirectory);
}

void NiPathResolver::Reset() { m_iCandidate = 0; }

bool NiPathResolver::Next(char* pcPath)
{
    NiPathParts kParts;
    kParts.Split(m_acName);
    bool bTga = strcasecmp(kParts.m_acExtension, ".tga") == 0;
    int iCandidate = m_iCandidate;
    // Names without a .tga extension, compared ignoring case, end after four candidates.
    if (iCandidate >= 6 || (iCandidate >= 4 && !bTga))
        return false;
    ++m_iCandidate;
    if (iCandidate == 0) {
        std::snprintf(pcPath, kMaxPath, "%s", m_acName);
        return true;
    }
    // The directory is copied because SetDirectory below overwrites the field it comes from.
    char acOwnDirectory[NiPathParts::kMaxPart];
    std::snprintf(acOwnDirectory, sizeof(acOwnDirectory), "%s", kParts.m_acDirectory);
    // The base folder text already includes its drive, so keeping the name's drive would put two
    // in the path.
    kParts.SetDrive("");
    if (iCandidate == 1) {
        kParts.SetDirectory("");
    } else {
        kParts.SetDirectory(m_acBaseFolder);
        if (iCandidate != 3)
            kParts.SetSubFolder(acOwnDirectory);
        if (iCandidate >= 4)
            kParts.SetExtension(".dds");
    }
    kParts.Join(pcPath, kMaxPath);
    return true;
}
