/*
 * Copies, swaps and compares heap-held C strings, with null standing for no text.
 */
#include "engine/core/object/ni_text.h"

#include <cstring>

char* NiCopyText(const char* pcText)
{
    if (!pcText)
        return nullptr;
    size_t uiLength = std::strlen(pcText);
    char* pcCopy = new char[uiLength + 1];
    std::memcpy(pcCopy, pcText, uiLength + 1);
    return pcCopy;
}

void NiReplaceText(char*& pcHeld, const char* pcText)
{
    // Copying comes before freeing because the new text may point into the held one.
    char* pcCopy = NiCopyText(pcText);
    delete[] pcHeld;
    pcHeld = pcCopy;
}

bool NiSameText(const char* pcA, const char* pcB)
{
    if (!pcA || !pcB)
        return pcA == pcB;
    return std::strcmp(pcA, pcB) == 0;
}
