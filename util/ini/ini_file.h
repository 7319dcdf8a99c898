#pragma once

// Single values in INI-style settings files: "[section]" lines and key=value
// lines; ';' starts a comment. Section and key names match without regard to
// case. Reads keep the last file open between calls so that a run of reads
// from one section does not rescan the file. Serves the main thread only.

// Copies the key's value into output (at most outputSize - 1 characters,
// always terminated) and returns 1. When the file, the section or the key is
// missing, output holds the default (or is empty without one) and the result
// is 0; with writeDefault set and a default given, the default is also written
// to the file. A null file name only resets the read cache and returns 0.
int IniGetString(const char* file, const char* section, const char* key, char* output,
                 int outputSize, const char* defaultValue, bool writeDefault);

// The key's value as a decimal integer; returns 1 when found. When missing,
// output receives the default, which is written back when writeDefault is set,
// and the result is 0.
int IniGetInt(const char* file, const char* section, const char* key, int* output,
              int defaultValue, bool writeDefault);

// Sets one key, creating the file or the section when needed. An unchanged
// value leaves the file untouched. The file is rewritten through a temporary
// file in its own folder that then replaces it, so the old file stays whole
// until the new one is complete. Returns 1, or 0 when the file could not be
// written (it is then unchanged).
int IniSetString(const char* file, const char* section, const char* key, const char* value);

// IniSetString with the value formatted as "%d".
int IniSetInt(const char* file, const char* section, const char* key, int value);
