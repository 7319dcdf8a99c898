#pragma once

#include <cstddef>

// Writes an amount of copper as its platinum, gold, silver and copper parts,
// each only when not zero, with the localized formats ("%dp " and so on).
// Empty for 0.
void WriteMoneyText(char* pcOut, std::size_t uiSize, int iCopper);

// Appends the money text of the amount to the text (size bytes in all), then
// removes the text's last character when the text is not empty: the blank
// after the last piece, or the text's own last character for an amount of 0.
void FormatMoneyText(char* pcText, std::size_t uiSize, int iAmount);

// The localized name of a frontier keep or tower by the low byte of its id;
// "Unknown" for any other.
const char* KeepNameById(int iId);
