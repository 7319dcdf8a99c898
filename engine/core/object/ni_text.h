#pragma once

// Owned heap texts of engine objects (freed with delete[]).

// A new heap copy of the text; null for null.
char* NiCopyText(const char* pcText);

// Frees the held text and stores a fresh copy of the new one (null clears).
void NiReplaceText(char*& pcHeld, const char* pcText);

// True when both texts are null, or both are set and equal.
bool NiSameText(const char* pcA, const char* pcB);
