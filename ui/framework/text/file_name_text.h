#pragma once

// True when the text is not empty and every character is allowed in a file
// name: printable, and none of \ / : * ? " < > |.
bool IsValidFileNameText(const char* text);
