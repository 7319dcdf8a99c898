/*
 * Builds the warning box for a failed step from the caller's text and the context's lastError; a
 * code of 404 adds "(404)" to the caption, and the code is not cleared afterwards.
 */
#include "updater/net/updater_error.h"

#include "updater/core/text_format.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/updater_ui.h"

namespace updater {

void ShowUpdaterError(UpdaterContext& context, const std::string& text) {
  const std::string caption = context.Text(texts::kErrorCaption);
  const std::string fullCaption =
      context.lastError != 0 ? FormatString("%s (%d)", caption.c_str(), context.lastError) : caption;
  const std::string body = FormatString("%s\n\n", text.c_str()) + context.Text(texts::kTryAgain);
  context.ui->MessageBox(body, fullCaption, BoxKind::kWarning);
}

}  // namespace updater
