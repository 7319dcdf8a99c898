/*
 * Reads the bone names into one static table whose index is the slot number, notes the slots of
 * four named bones and logs the result. The getters read that same table, so the list has to be
 * loaded before anything asks for names or slots. A name pointer handed out points into the table,
 * and a later load overwrites the text behind it.
 */
#include "game/figures/animation/anim_node_list.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "game/world/log_hooks.h"
#include "platform/file/path_resolver.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"

namespace {

struct AnimNodeList {
    char aacNames[kAnimNodeSlots][kAnimNodeNameSize] = {};
    int iCount = 0;
    int iLeftFoot = -1;
    int iRightFoot = -1;
    int iLeftFinger = -1;
    int iRightFinger = -1;
};

AnimNodeList& List()
{
    static AnimNodeList list;
    return list;
}

struct FileCloser {
    // unique_ptr does not call its deleter for a null pointer, so a file that failed to open never
    // reaches fclose.
    void operator()(std::FILE* pkFile) const { std::fclose(pkFile); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool IsCommentOrEmpty(const char* pcPiece)
{
    return pcPiece[0] == '\0' || pcPiece[0] == '#' || pcPiece[0] == ' ' || pcPiece[0] == ';';
}

// Names must match exactly, including case. If a name occurs twice, the later slot wins.
void RecordSpecialSlots(AnimNodeList& kList)
{
    for (int i = 0; i < kList.iCount; ++i) {
        const char* pcName = kList.aacNames[i];
        if (std::strcmp(pcName, "Bip01 L Foot") == 0)
            kList.iLeftFoot = i;
        else if (std::strcmp(pcName, "Bip01 R Foot") == 0)
            kList.iRightFoot = i;
        else if (std::strcmp(pcName, "Bip01 L Finger0") == 0)
            kList.iLeftFinger = i;
        else if (std::strcmp(pcName, "Bip01 R Finger0") == 0)
            kList.iRightFinger = i;
    }
}

void WriteLog(const AnimNodeList& kList, const char* pcPath)
{
    FilePtr spLog(OpenUserFile("animnode.log", "w", kDocumentsFolder));
    // A log that cannot be opened is skipped without affecting the load's result.
    if (!spLog)
        return;
    std::fprintf(spLog.get(), "Loaded %d AnimNodes from [%s]\n", kList.iCount, pcPath);
    for (int i = 0; i < kList.iCount; ++i)
        std::fprintf(spLog.get(), "AnimNode #%d: [%s]\n", i, kList.aacNames[i]);
}

}  // namespace

int LoadAnimNodes(const char* pcPath)
{
    AnimNodeList& kList = List();
    // Clearing all the names makes the slots past the new count read as "", which ConvertAnimation
    // uses to skip them.
    std::memset(kList.aacNames, 0, sizeof kList.aacNames);
    kList.iCount = 0;
    FilePtr spFile(pcPath ? std::fopen(ResolvePath(pcPath).c_str(), "rb") : nullptr);
    int iLeftOut = 0;
    if (spFile) {
        char acPiece[kAnimNodeNameSize];
        // The buffer holds 79 characters and the terminator, so a longer line comes in several
        // pieces and each may take a slot. "Bip01" with a CR LF end arrives as 7 characters, loses
        // the LF, then the CR, and is stored as 5.
        while (std::fgets(acPiece, sizeof acPiece, spFile.get())) {
            std::size_t uiLength = std::strlen(acPiece);
            if (uiLength > 0)
                acPiece[--uiLength] = '\0';
            // A file written with CR LF line ends reads as the text form would.
            if (uiLength > 0 && acPiece[uiLength - 1] == '\r')
                acPiece[--uiLength] = '\0';
            if (IsCommentOrEmpty(acPiece))
                continue;
            // Reading goes on when the table is full, so that the log can tell how many names were
            // left out.
            if (kList.iCount >= kAnimNodeSlots) {
                ++iLeftOut;
                continue;
            }
            CopyBounded(kList.aacNames[kList.iCount++], kAnimNodeNameSize, acPiece);
        }
    }
    if (iLeftOut > 0)
        WorldCriticalAndDebugLog("AnimNodes beyond %d left out of [%s]: %d\n", kAnimNodeSlots, pcPath, iLeftOut);
    RecordSpecialSlots(kList);
    WriteLog(kList, pcPath ? pcPath : "");
    return kList.iCount;
}

const char* GetAnimNodeName(int iSlot)
{
    // The bound is the table size, not the count: a slot between the two gives the cleared name
    // "".
    return iSlot >= 0 && iSlot < kAnimNodeSlots ? List().aacNames[iSlot] : "";
}

int GetAnimNodeCount()
{
    return List().iCount;
}

int GetLeftFootSlot()
{
    return List().iLeftFoot;
}

int GetRightFootSlot()
{
    return List().iRightFoot;
}

int GetLeftFingerSlot()
{
    return List().iLeftFinger;
}

int GetRightFingerSlot()
{
    return List().iRightFinger;
}
