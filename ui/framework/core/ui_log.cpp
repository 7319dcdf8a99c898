/*
 * Writes the interface log by opening, flushing and closing the file for each line, so nothing
 * stays buffered between calls.
 */
#include "ui/framework/core/ui_log.h"

#include <cstdarg>
#include <cstdio>

#include "util/folders/data_folders.h"

namespace {

constexpr const char* kLogName = "ui.log";
// The documents folder.
constexpr int kLogRoot = 30;

void Write(const char* pcMode, const char* pcLine)
{
    std::FILE* pkFile = OpenUserFile(kLogName, pcMode, kLogRoot);
    if (!pkFile)
        return;
    std::fputs(pcLine, pkFile);
    std::fflush(pkFile);
    std::fclose(pkFile);
}

}  // namespace

void UILog_Start() { Write("w", "UI log starting\n"); }

void UILog(const char* pcFormat, ...)
{
    char acLine[256];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    // Cuts longer text to fit with its terminator. No line break is added, so the format has to
    // bring its own.
    std::vsnprintf(acLine, sizeof(acLine), pcFormat, kArgs);
    va_end(kArgs);
    Write("a+", acLine);
}

void UILog_End() { Write("a+", "UI log ending\n"); }
