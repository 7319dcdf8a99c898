/*
 * Gives a kit tree its model from a loose file or an archive entry, choosing by the form of the
 * path.
 */
#include "game/environment/trees/tree_kit_files.h"

#include "game/environment/trees/tree_kit.h"
#include "util/archive/archive_file.h"
#include "util/archive/archive_path.h"

bool LoadKitTreeFromPath(CSpeedTreeRT& kTree, const char* pcPath)
{
    if (!pcPath)
        return false;
    if (!IsArchivePath(pcPath))
        return kTree.LoadTree(pcPath);
    char acArchive[256];
    char acEntry[256];
    if (!SplitArchivePath(pcPath, acArchive, sizeof(acArchive), acEntry, sizeof(acEntry)))
        return false;
    // Local to this call, so each archive load opens the archive anew and nothing from it may be
    // kept afterwards.
    ArchiveFile kArchive;
    if (!kArchive.Open(acArchive, true) || !kArchive.HasEntry(acEntry))
        return false;
    uint32_t uiSize = 0;
    const uint8_t* pucEntry = kArchive.ReadEntry(acEntry, &uiSize);
    // The kit reads the model at once, while the entry buffer is valid.
    return pucEntry && kTree.LoadTree(pucEntry, uiSize);
}
