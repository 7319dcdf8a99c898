#pragma once

// Numbers of the control, window and event names that window templates use.
// A name is compared whole without regard to case; "Unspecified" gives -1, an
// unknown text that starts with a decimal digit gives its number, anything
// else -1.
int ControlIdFromName(const char* pcText);
int WindowIdFromName(const char* pcText);
int EventIdFromName(const char* pcText);
