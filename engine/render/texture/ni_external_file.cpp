/*
 * Points the resolver at the name, restarts its candidates and stops at the first path that
 * exists.
 */
#include "engine/render/texture/ni_external_file.h"

#include "platform/file/file_system.h"

bool NiFindExternalFile(NiPathResolver& kResolver, const char* pcName, char (&acFound)[NiPathResolver::kMaxPath])
{
    kResolver.SetName(pcName);
    kResolver.Reset();
    while (kResolver.Next(acFound))
        if (PathExists(acFound))
            return true;
    return false;
}
