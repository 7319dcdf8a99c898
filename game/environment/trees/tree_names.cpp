#include "game/environment/trees/tree_names.h"

const char* TreeBaseName(const char* pcPath)
{
    const char* pcBase = pcPath;
    for (const char* pc = pcPath; *pc; ++pc)
        if (*pc == '/' || *pc == '\\')
            pcBase = pc + 1;
    return pcBase;
}

std::string WithTreeExtension(const char* pcName, const char* pcExtension)
{
    std::string kName = pcName;
    const size_t uiDot = kName.find_last_of('.');
    if (uiDot != std::string::npos && kName.find_first_of("/\\", uiDot) == std::string::npos)
        kName.erase(uiDot);
    return kName + "." + pcExtension;
}
