#include "ui/framework/ime/ime_support.h"

unsigned char ImeActive = 0;

int HandleImeMessage(UINT, WPARAM, LPARAM) {
    // provisional: the full version feeds the composition to the focused text line
    return 0;
}

void ReleaseImeContext() {
    // provisional: the full version releases the input context and forgets the window
}

void SetForceIme(HWND, int) {
    // provisional: the full version creates the input context and remembers the window
}
