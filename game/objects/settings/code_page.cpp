#include "game/objects/settings/code_page.h"

void InitCodePage() {
    // provisional: the full version reads main.dat [international] and sets the code page
}

int ImeStateCheck() {
    // provisional: the full version tests the code page 932 and the input-method support
    return 0;
}
