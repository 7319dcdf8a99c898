#pragma once

#include <cstddef>

// Writes an amount of copper as its platinum, gold, silver and copper parts,
// each only when not zero, with the localized formats ("%dp " and so on).
// Empty for 0.
void WriteMoneyText(char* pcOut, std::size_t uiSize, int iCopper);

// The localized name of a frontier keep or tower by the low byte of its id;
// "Unknown" for any other.
const char* KeepNameById(int iId);
