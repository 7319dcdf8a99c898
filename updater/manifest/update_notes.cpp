/*
 * Brings the local notes file in line with a small manifest on the server and shows it. The
 * manifest is downloaded, read and deleted again, and its size and time decide whether the local
 * copy is kept.
 */
#include "updater/manifest/update_notes.h"

#include "updater/core/manifest_entry.h"
#include "updater/core/manifest_time.h"
#include "updater/manifest/file_check.h"
#include "updater/manifest/notes_manifest.h"
#include "updater/net/http_session.h"
#include "updater/net/updater_error.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/updater_ui.h"

namespace updater {
namespace {

constexpr const char* kNotesManifest = "notes.mft";
constexpr const char* kNotesFile = "readme.txt";

// Returns false so that callers can return its result directly; after a cancel no box is shown.
bool Fail(UpdaterContext& context, const TextLine& text) {
  if (!context.cancelled) {
    ShowUpdaterError(context, context.Text(text));
  }
  return false;
}

}  // namespace

bool RunUpdateNotes(UpdaterContext& context, HttpSession& session, const std::string& productManifestBase) {
  if (!session.Download("http://" + productManifestBase + "/" + kNotesManifest, kNotesManifest, 0)) {
    return Fail(context, texts::kNoNotesManifest);
  }
  const auto text = ReadWholeFile(kNotesManifest);
  RemoveFile(kNotesManifest);
  if (!text) {
    return Fail(context, texts::kNotesManifestUnreadable);
  }
  const auto notes = ParseNotesManifest(*text);
  if (!notes) {
    return Fail(context, texts::kBadNotesManifest);
  }
  const std::string readme = ResolvePath(kNotesFile);
  ManifestEntry local;
  // A differing size or time removes the old copy, and the missing file then triggers the download
  // below.
  if (StatFile(readme, local) && (local.size != notes->size || !TimesMatch(local.time, notes->time))) {
    RemoveFile(readme);
  }
  if (!FileExists(readme)) {
    if (!session.Download("http://" + productManifestBase + "/" + kNotesFile, kNotesFile, notes->size)) {
      return Fail(context, texts::kNoNotes);
    }
    // Without this stamp the time comparison would not match on the next run and the notes would
    // be fetched again.
    SetFileTimeFromManifest(ResolvePath(kNotesFile), notes->time);
  }
  const auto content = ReadWholeFile(ResolvePath(kNotesFile));
  // Unreadable or empty notes leave the control unchanged and still count as success.
  const std::string shown = content ? content->substr(0, notes->size) : std::string();
  if (!shown.empty()) {
    context.ui->SetControlText(kIdNotes, shown);
  }
  return true;
}

}  // namespace updater
