#pragma once

// The script test of a typed name with multi-byte text on: 0 acceptable,
// 1 it mixes scripts, 2 it holds a character outside the allowed sets, 3 it
// is too short. Always 0 without multi-byte text or for other code pages.
int CheckNameScript(const char* name, int codePage, bool multibyte);
