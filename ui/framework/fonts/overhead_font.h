#pragma once

// Frees the overhead name font and empties the table of overhead texts.
void FreeOverheadFont();
