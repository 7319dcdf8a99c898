#pragma once

// The error state of the last NIF load, read by game code after a failure.
enum class NiStreamError {
    kNone = 0,
    kCannotOpen = 1,
    kNotNif = 2,
    kTooOld = 3,
    kUnknownVersion = 4,
    kNoCreateFunction = 5,
    kDamaged = 6,
};

inline constexpr unsigned kNiStreamErrorTextMax = 255;

void NiSetStreamError(NiStreamError eCode, const char* pcText);
void NiResetStreamError();
NiStreamError NiGetStreamErrorCode();
// Never null; empty when there is no error.
const char* NiGetStreamErrorText();
