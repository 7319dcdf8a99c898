/*
 * Decides which files of a manifest must be fetched again by comparing each entry with the file on
 * disk. CheckEntries runs CheckEntry over the list, and CheckEntry goes from the cheap test to the
 * costly one: size through StatFile, then time, then the CRC-32 of the contents. The verdict stays
 * in each entry's stale flag, while the caller gets the sum of bytes to fetch.
 */
#include "updater/manifest/file_check.h"

#include <zlib.h>

#include <cstdio>

#include "updater/core/manifest_time.h"
#include "updater/core/text_format.h"
#include "updater/net/message_pump.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/updater_ui.h"

namespace updater {

uint32_t FileCrc32(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return 0;
  }
  uLong crc = crc32(0L, Z_NULL, 0);
  unsigned char buffer[65536];
  size_t got = 0;
  // The checksum carries over from block to block, so a file of any length needs just this one
  // buffer.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    crc = crc32(crc, buffer, static_cast<uInt>(got));
  }
  // fread returns 0 both at the end and on a read error; ferror tells them apart, so a partly read
  // file does not yield the checksum of its first part.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? 0 : static_cast<uint32_t>(crc);
}

bool StatFile(const std::string& path, ManifestEntry& entry) {
  const auto status = StatPath(path);
  if (!status || status->isFolder) {
    return false;
  }
  entry.size = static_cast<uint32_t>(status->size);
  entry.time = ManifestTimeFromFileTime(status->modified);
  // The size was cut to 32 bits above: a file of 4294967306 bytes would show as 10. Returning
  // false keeps such a file from matching an entry of size 10.
  return status->size <= 0xffffffffULL;
}

bool CheckEntry(ManifestEntry& entry, bool fullCheck) {
  const std::string path = ResolvePath(entry.path);
  ManifestEntry found;
  if (!StatFile(path, found) || found.size != entry.size) {
    entry.stale = true;
    return true;
  }
  // With equal size and time the contents are not read at all unless fullCheck asks for it.
  if (!TimesMatch(found.time, entry.time) || fullCheck) {
    if (FileCrc32(path) == entry.crc) {
      // Takes over the manifest's time so that a later check without fullCheck can settle on size
      // and time alone.
      SetFileTimeFromManifest(path, entry.time);
      entry.stale = false;
    } else {
      entry.stale = true;
    }
    return entry.stale;
  }
  entry.stale = false;
  return false;
}

bool CheckEntries(UpdaterContext& context, std::vector<ManifestEntry>& entries, bool showProgress,
                  uint64_t& bytesToFetch) {
  bytesToFetch = 0;
  // A null ui switches off progress, message handling and cancelling together; the loop then has
  // no early exit and the result is true.
  UpdaterUi* ui = showProgress ? context.ui : nullptr;
  if (ui != nullptr) {
    ui->SetProgress(kIdOverallProgress, 0);
    ui->SetProgress(kIdFileProgress, 0);
  }
  const int count = static_cast<int>(entries.size());
  for (int i = 0; i < count; ++i) {
    ManifestEntry& entry = entries[static_cast<size_t>(i)];
    if (ui != nullptr && context.fullCheck) {
      ui->SetControlText(kIdStatusLower, FormatLine(context.strings, texts::kCheckingFile, i + 1, count));
    }
    if (CheckEntry(entry, context.fullCheck)) {
      bytesToFetch += entry.compressedSize;
    }
    if (ui != nullptr) {
      // Counts the entry just checked, so 3 entries give 33, 66 and 100.
      const int percent = static_cast<int>((static_cast<int64_t>(i) + 1) * 100 / count);
      ui->SetProgress(kIdOverallProgress, percent);
      ui->SetProgress(kIdFileProgress, percent);
      if (!PumpOneMessage(context)) {
        if (context.quitDuringTransfer) {
          context.quitDuringTransfer();
        }
        return false;
      }
      if (context.cancelled) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace updater
