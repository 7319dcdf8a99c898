/*
 * Downloads a server's configuration to a scratch file, loads it into memory, deletes the file and
 * hands the text to ParseServerConfig. The kind of result then becomes a plain true or false plus
 * fields in the context. Header and base failures set lastError, a down server sets cancelled, and
 * the unsupported and redirected kinds return false without setting either.
 */
#include "updater/config/server_config_reader.h"

#include "updater/config/server_config.h"
#include "updater/net/http_session.h"
#include "updater/net/updater_error.h"
#include "updater/platform/file_system.h"
#include "updater/platform/random.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/updater_ui.h"

namespace updater {
namespace {
constexpr const char* kConfigFile = "vpatch.dat";
}

bool ReadServerConfig(UpdaterContext& context, HttpSession& session, ServerChoice& choice, bool showMessages) {
  const std::string server = choice.chosen < choice.servers.size() ? choice.servers[choice.chosen] : "";
  // The fallback server is tried only when the first download failed and no redirect has taken
  // place; after a redirect one failure is final.
  if (!session.Download("http://" + server, kConfigFile, 0) &&
      (choice.redirected || !session.Download("http://" + choice.fallback, kConfigFile, 0))) {
    return false;
  }
  const auto text = ReadWholeFile(kConfigFile);
  // Deleted before the read is checked, so a failed read does not leave the file behind either.
  RemoveFile(kConfigFile);
  if (!text) {
    context.lastError = kErrorConfigUnreadable;
    return false;
  }
  const ServerConfigResult result = ParseServerConfig(*text, choice, NextRandom);
  switch (result.kind) {
    case ServerConfigResult::Kind::kOk:
      return true;
    case ServerConfigResult::Kind::kBadHeader:
      context.lastError = kErrorConfigHeader;
      return false;
    case ServerConfigResult::Kind::kNoPatcherBase:
      context.lastError = kErrorConfigNoPatcherBase;
      return false;
    case ServerConfigResult::Kind::kNoProductBase:
      context.lastError = kErrorConfigNoProductBase;
      return false;
    case ServerConfigResult::Kind::kDown:
      context.cancelled = true;
      if (showMessages) {
        std::string message;
        for (const std::string& line : result.statusLines) {
          message += line + "\n";
        }
        context.ui->MessageBox(message, context.Text(texts::kServerStatus), BoxKind::kWarning);
      }
      return false;
    case ServerConfigResult::Kind::kUnsupported:
    case ServerConfigResult::Kind::kRedirected:
      return false;
  }
  return false;
}

}  // namespace updater
