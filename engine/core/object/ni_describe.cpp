/*
 * Formats names and values into "name = value" texts for debugging output. The typed formatters
 * all go through NiDescribeFormat, so each result is a separate new[] block of exactly the needed
 * length. Texts put in a list go back through NiFreeTextList, because the list's array frees its
 * slots but not what they point to.
 */
#include "engine/core/object/ni_describe.h"

#include <cstdarg>
#include <cstdio>

char* NiDescribeFormat(const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    va_list kCopy;
    // Measuring uses up an argument list, so the formatting pass below needs one of its own.
    va_copy(kCopy, kArgs);
    int iLength = std::vsnprintf(nullptr, 0, pcFormat, kCopy);
    va_end(kCopy);
    if (iLength < 0)
        iLength = 0;
    char* pcText = new char[static_cast<size_t>(iLength) + 1];
    std::vsnprintf(pcText, static_cast<size_t>(iLength) + 1, pcFormat, kArgs);
    va_end(kArgs);
    return pcText;
}

char* NiDescribeHeader(const char* pcClassName) { return NiDescribeFormat("--- %s ---", pcClassName); }

char* NiDescribeBool(const char* pcName, bool bValue)
{
    return NiDescribeFormat(bValue ? "%s = true" : "%s = false", pcName);
}

char* NiDescribeByte(const char* pcName, uint8_t ucValue)
{
    return NiDescribeFormat("%s = %u", pcName, static_cast<unsigned>(ucValue));
}

char* NiDescribeShort(const char* pcName, int16_t sValue) { return NiDescribeFormat("%s = %hd", pcName, sValue); }

char* NiDescribeUShort(const char* pcName, uint16_t usValue)
{
    return NiDescribeFormat("%s = %hu", pcName, usValue);
}

char* NiDescribeInt(const char* pcName, int32_t iValue) { return NiDescribeFormat("%s = %d", pcName, iValue); }

char* NiDescribeUInt(const char* pcName, uint32_t uiValue) { return NiDescribeFormat("%s = %u", pcName, uiValue); }

char* NiDescribeFloat(const char* pcName, float fValue)
{
    return NiDescribeFormat("%s = %g", pcName, static_cast<double>(fValue));
}

char* NiDescribePointer(const char* pcName, const void* pvValue)
{
    return NiDescribeFormat("%s = %p", pcName, pvValue);
}

char* NiDescribeText(const char* pcName, const char* pcText)
{
    return pcText ? NiDescribeFormat("%s = %s", pcName, pcText) : NiDescribeFormat("%s = NULL", pcName);
}

void NiFreeTextList(NiTextList& kTexts)
{
    // The texts go first, since RemoveAll on plain slots just clears the pointers. An empty slot
    // yields null, which delete[] ignores.
    for (uint32_t i = 0; i < kTexts.GetSize(); ++i)
        delete[] kTexts.GetAt(i);
    kTexts.RemoveAll();
}
