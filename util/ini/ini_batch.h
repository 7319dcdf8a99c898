#pragma once

#include <memory>

struct IniPendingFile;

// Gathers every IniSetString and IniSetInt to one settings file made while it
// lives, by whatever function, and writes the file once at the end, through a
// replacement: a save of many keys is one rewrite, and a process killed during
// it leaves the old file or the new one, never a mix. Reads of the file in the
// meantime see the gathered values. A batch made while one for the same file
// lives joins that one, which writes for both. Main thread only.
class IniWriteBatch {
public:
    explicit IniWriteBatch(const char* file);
    // Commits what is left.
    ~IniWriteBatch();
    IniWriteBatch(const IniWriteBatch&) = delete;
    IniWriteBatch& operator=(const IniWriteBatch&) = delete;

    // Writes the file when a value changed and ends the batch. True when the
    // file was written, when nothing changed, or when an enclosing batch
    // writes; false when the file could not be read or written (it is then
    // unchanged).
    bool Commit();

private:
    std::unique_ptr<IniPendingFile> own_;
};
