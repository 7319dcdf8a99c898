#pragma once

#include <cstdint>

#include "engine/core/object/ni_ptr_array.h"

// Viewer strings: the debugging texts every class writes about itself. Each
// formatter returns a new heap text (free with delete[]); the text list owns
// what is appended to it.
using NiTextList = NiPtrArray<char>;

char* NiDescribeHeader(const char* pcClassName);
char* NiDescribeBool(const char* pcName, bool bValue);
char* NiDescribeByte(const char* pcName, uint8_t ucValue);
char* NiDescribeShort(const char* pcName, int16_t sValue);
char* NiDescribeUShort(const char* pcName, uint16_t usValue);
char* NiDescribeInt(const char* pcName, int32_t iValue);
char* NiDescribeUInt(const char* pcName, uint32_t uiValue);
char* NiDescribeFloat(const char* pcName, float fValue);
char* NiDescribePointer(const char* pcName, const void* pvValue);
char* NiDescribeText(const char* pcName, const char* pcText);

// printf-style formatting into a new heap text sized to the whole result.
char* NiDescribeFormat(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));

// Frees every text of the list and empties it.
void NiFreeTextList(NiTextList& kTexts);
