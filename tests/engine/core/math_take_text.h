#pragma once

#include <string>

// Copies a viewer line into a string and frees the heap text.
inline std::string TakeText(char* pcText)
{
    std::string kText = pcText ? pcText : "";
    delete[] pcText;
    return kText;
}
