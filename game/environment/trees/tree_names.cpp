/*
 * Takes file names apart and rebuilds them; TreeBaseName returns a pointer into the caller's
 * string, so it must not outlive that string.
 */
#include "game/environment/trees/tree_names.h"

#include "util/text/file_names.h"

const char* TreeBaseName(const char* pcPath)
{
    // Without a separator the whole path is returned; a trailing separator gives an empty name.
    const char* pcBase = pcPath;
    for (const char* pc = pcPath; *pc; ++pc)
        if (*pc == '/' || *pc == '\\')
            pcBase = pc + 1;
    return pcBase;
}

std::string WithTreeExtension(const char* pcName, const char* pcExtension)
{
    char acName[kMaxPath + 1];
    ChangeFileExtension(pcName, pcExtension, acName, sizeof(acName));
    return acName;
}
