/*
 * Keeps one error code and text for the whole process, replaced together by each set, with null
 * text stored as empty.
 */
#include "engine/core/stream/ni_stream_error.h"

#include <cstdio>

namespace {
NiStreamError geStreamError = NiStreamError::kNone;
char gacStreamErrorText[kNiStreamErrorTextMax + 1] = {};
}  // namespace

void NiSetStreamError(NiStreamError eCode, const char* pcText)
{
    geStreamError = eCode;
    std::snprintf(gacStreamErrorText, sizeof(gacStreamErrorText), "%s", pcText ? pcText : "");
}

void NiResetStreamError() { NiSetStreamError(NiStreamError::kNone, ""); }

NiStreamError NiGetStreamErrorCode() { return geStreamError; }

// The pointer leads to the shared buffer, so a later set or reset changes what it shows.
const char* NiGetStreamErrorText() { return gacStreamErrorText; }
