#include "game/objects/settings/code_page.h"

// provisional: the full version sets both from main.dat [international]
int CodePage = 1;
std::uint8_t MultibyteEnabled = 0;

void InitCodePage() {
    // provisional: the full version reads main.dat [international] and sets the code page
}

int ImeStateCheck() {
    // provisional: the full version tests the code page 932 and the input-method support
    return 0;
}

bool IsOemCodePage() {
    // provisional: the full version also compares with the system's OEM code page
    return CodePage == 1;
}

int CodePageToWide(char16_t* destination, int capacity, const char* source, int sourceLength)
{
    // provisional: the full version converts multi-byte text in the configured code page
    if (!destination || capacity <= 0)
        return 0;
    int count = 0;
    for (; source && count < capacity - 1 && (sourceLength < 0 ? source[count] != 0 : count < sourceLength); ++count)
        destination[count] = static_cast<unsigned char>(source[count]);
    destination[count] = 0;
    return count;
}

int WideToCodePage(char* destination, int capacity, const char16_t* source, int sourceLength)
{
    // provisional: the full version converts to multi-byte text in the configured code page
    if (!destination || capacity <= 0)
        return 0;
    int count = 0;
    for (; source && count < capacity - 1 && (sourceLength < 0 ? source[count] != 0 : count < sourceLength); ++count)
        destination[count] = static_cast<char>(source[count]);
    destination[count] = 0;
    return count;
}
