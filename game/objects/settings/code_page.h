#pragma once

// The code page of typed text and its input-method support.

// Reads main.dat [international] and sets the code page and multi-byte
// support.
void InitCodePage();
// 0 unless the code page is 932 and the input-method support is active.
int ImeStateCheck();
