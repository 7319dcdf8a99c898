#pragma once

#include <cstdio>
#include <functional>

// Settings files are replaced whole, never written in place: the new content
// goes to a temporary file beside the old one ("tmp" and six characters), is
// checked and flushed to the disk, and then takes the old file's name in one
// step. A failure at any point (a full disk, a file-size limit, a folder that
// may not be written) leaves the old file as it was.

// Writes the content through the writer into the replacement of the named
// file (a data name). True once the new file stands in the old one's place;
// false when the writer's stream reported an error or any step failed, and
// the temporary is then removed.
using FileContentWriter = std::function<void(std::FILE*)>;
bool ReplaceFile(const char* name, const FileContentWriter& write);

// Removes the temporaries of replacements that were cut short (the process
// was killed between the temporary's creation and its rename) from the
// numbered data folder.
void RemoveLeftoverReplacements(int folderNumber);
